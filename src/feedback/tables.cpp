/*
 * Keeps the fixed data of announcements, hints and element images in three constant arrays, handed
 * out as read-only spans and through two lookups by key. The element key ties them together: each
 * of the 107 announcement rows is the result of exactly one of the 107 hint entries, and every key
 * the hints use has an image row, including the 23 ingredients that no entry produces. A key
 * therefore has to be spelled alike in every table it appears in. Nothing here changes at run
 * time, so the functions keep no state and can be called in any order.
 */
#include "feedback/tables.h"

#include <array>

namespace feedback {

namespace {

// Element key, English name, Russian name, save number, bonus element key, its save number.
// Texts exactly as the game shows them ("#" breaks a line).
constexpr std::array<AnnouncementRow, kAnnouncementRows> kRows{{
    {"gusinitsa", "Caterpillar", "Гусеница", 20, "", 0},
    {"muha", "Fly", "Муха", 21, "boloto", 1},
    {"pshela", "Bee", "Пчела", 22, "", 0},
    {"klesh", "Mite", "Клещ", 23, "", 0},
    {"muravey", "Ant", "Муравей", 24, "", 0},
    {"komar", "Mosquito", "Комар", 25, "", 0},
    {"juk", "Beetle", "Жук", 26, "", 0},
    {"ulitka", "Snail", "Улитка", 27, "", 0},
    {"bojkorovka", "Ladybug", "Божья-#коровка", 28, "", 0},
    {"jukolen", "Deer beetle", "Жук-олень", 29, "hvost", 14},
    {"skorpion", "Scorpio", "Скорпион", 30, "", 0},
    {"babojka", "Butterfly", "Бабочка", 31, "", 0},
    {"kuznechik", "Grasshopper", "Кузнечик", 32, "", 0},
    {"lichinka", "Larva", "Личинка", 33, "", 0},
    {"cherv", "Worm", "Червяк", 34, "", 0},
    {"slizen", "Slug", "Слизень", 35, "", 0},
    {"pauk", "Spider", "Паук", 36, "", 0},
    {"sorokonojka", "Centipede", "Сороконожка", 37, "", 0},
    {"piyavka", "Leech", "Пиявка", 38, "", 0},
    {"strekoza", "Dragonfly", "Стрекоза", 39, "", 0},
    {"pterodactil", "Pterodactyl", "Птеродактиль", 40, "", 0},
    {"pleziozavr", "Plesiosaur", "Плезиозавр", 41, "", 0},
    {"dinozavr", "Tyrannosaurus", "Тираннозавр", 42, "", 0},
    {"ankilozavr", "Ankylosaurus", "Анкилозавр", 43, "", 0},
    {"terapod", "Theropod", "Теропод", 44, "", 0},
    {"stegozavr", "Stegosaurus", "Стегозавр", 45, "led", 6},
    {"triceratops", "Triceratops", "Трицератопс", 46, "", 0},
    {"lioprevradon", "Lyoplevrodon", "Лиоплевродон", 47, "", 0},
    {"parazaurolof", "Parasaurenoph", "Паразауролоф", 48, "", 0},
    {"diplodok", "Diplodocus", "Диплодок", 49, "", 0},
    {"medved", "Bear", "Медведь", 50, "kogti", 13},
    {"volk", "Wolf", "Волк", 51, "", 0},
    {"lev", "Lion", "Лев", 52, "", 0},
    {"tigr", "Tiger", "Тигр", 53, "koluchki", 17},
    {"lisa", "Fox", "Лиса", 54, "", 0},
    {"gepard", "Cheetah", "Гепард", 55, "", 0},
    {"pantera", "Panther", "Пантера", 56, "", 0},
    {"enot", "Raccoon", "Енот", 57, "", 0},
    {"skuns", "Skunk", "Скунс", 58, "", 0},
    {"suricat", "Surikat", "Сурикат", 59, "", 0},
    {"egh", "Hedgehog", "Ёж", 60, "", 0},
    {"kit", "Whale", "Кит", 61, "", 0},
    {"omar", "Lobster", "Омар", 62, "", 0},
    {"meduza", "Jellyfish", "Медуза", 63, "", 0},
    {"molusk", "Shellfish", "Моллюск", 64, "", 0},
    {"osminog", "Octopus", "Осьминог", 65, "", 0},
    {"akula", "Shark", "Акула", 66, "", 0},
    {"delfin", "Dolphin", "Дельфин", 67, "", 0},
    {"morj", "Walrus", "Морж", 68, "", 0},
    {"morskoyegh", "Sea#urchin", "Морской#ёж", 69, "", 0},
    {"murena", "Moray", "Мурена", 70, "lapi", 125},
    {"ribametsh", "Swordfish", "Рыба-меч", 71, "", 0},
    {"zvezda", "Starfish", "Морская#звезда", 72, "", 0},
    {"manta", "Manta", "Манта", 73, "", 0},
    {"ribakloun", "Clown fish", "Рыба-клоун", 74, "", 0},
    {"karas", "Crucian", "Карась", 75, "", 0},
    {"fugu", "Fugu", "Фугу", 76, "", 0},
    {"udilshik", "Angler", "Удильщик", 77, "", 0},
    {"yasheritsa", "Lizard", "Ящерица", 78, "gora", 3},
    {"zmeya", "Snake", "Змея", 79, "", 0},
    {"cherepaha", "Turtle", "Черепаха", 80, "", 0},
    {"lyagushka", "Frog", "Лягушка", 81, "", 0},
    {"salamandra", "Salamander", "Саламандра", 82, "", 0},
    {"krokodil", "Crocodile", "Крокодил", 83, "", 0},
    {"slon", "Elephant", "Слон", 84, "", 0},
    {"obeziana", "Monkey", "Обезьяна", 85, "pesok", 2},
    {"lenivets", "Sloth", "Ленивец", 86, "", 0},
    {"loshad", "Horse", "Лошадь", 87, "", 0},
    {"olen", "Deer", "Олень", 88, "", 0},
    {"kozel", "Goat", "Козёл", 89, "", 0},
    {"zebra", "Zebra", "Зебра", 90, "", 0},
    {"jiraf", "Giraffe", "Жираф", 92, "", 0},
    {"bik", "Bull", "Бык", 93, "", 0},
    {"kenguru", "Kangaroo", "Кенгуру", 94, "energia", 4},
    {"antilopa", "Antelope", "Антилопа", 95, "morda", 19},
    {"verblud", "Camel", "Верблюд", 96, "", 0},
    {"mish", "Mouse", "Мышь", 97, "", 0},
    {"bober", "Beaver", "Бобёр", 98, "", 0},
    {"zaets", "Hare", "Заяц", 99, "", 0},
    {"kuritsa", "Hen", "Курица", 100, "", 0},
    {"ovtsa", "Sheep", "Овца", 101, "kliki", 12},
    {"gus", "Goose", "Гусь", 102, "", 0},
    {"osel", "Donkey", "Осёл", 103, "derevo", 7},
    {"korova", "Cow", "Корова", 104, "", 0},
    {"kot", "Cat", "Кошка", 105, "", 0},
    {"svin", "Pig", "Свинья", 106, "", 0},
    {"petuh", "Cock", "Петух", 107, "", 0},
    {"sobaka", "Dog", "Собака", 108, "ushi", 16},
    {"grif", "Vulture", "Гриф", 109, "", 0},
    {"orel", "Eagle", "Орёл", 110, "", 0},
    {"pingvin", "Penguin", "Пингвин", 111, "pero", 15},
    {"popugai", "Parrot", "Попугай", 112, "", 0},
    {"tukan", "Toucan", "Тукан", 113, "", 0},
    {"kalibri", "Hummingbird", "Колибри", 114, "les", 5},
    {"sova", "Owl", "Сова", 115, "", 0},
    {"vorobey", "Sparrow", "Воробей", 116, "", 0},
    {"golub", "Dove", "Голубь", 117, "", 0},
    {"straus", "Ostrich", "Страус", 118, "", 0},
    {"vorona", "Crow", "Ворона", 119, "", 0},
    {"flamingo", "Flamingo", "Фламинго", 120, "", 0},
    {"utka", "Duck", "Утка", 121, "", 0},
    {"aist", "Stork", "Аист", 122, "", 0},
    {"pavlin", "Peacock", "Павлин", 123, "", 0},
    {"ptitsa", "Bird", "Птица", 124, "", 0},
    {"bacteria", "Bacteria", "Бактерии", 126, "", 0},
    {"morkot", "Fur seal", "Морской#котик", 127, "", 0},
    {"plankton", "Plankton", "Планктон", 128, "", 0},
}};

// Left ingredient, middle ingredient, result; entry number in the comment.
constexpr std::array<HintEntry, kHintEntries> kHints{{
    {"krilia", "object4", "ptitsa"},  // 1
    {"ptitsa", "jizn", "aist"},  // 2
    {"ptitsa", "object1", "straus"},  // 3
    {"ptitsa", "object2", "utka"},  // 4
    {"jizn", "object2", "karas"},  // 5
    {"karas", "krilia", "manta"},  // 6
    {"object1", "kopita", "loshad"},  // 7
    {"loshad", "roga", "olen"},  // 8
    {"roga", "kopita", "korova"},  // 9
    {"korova", "roga", "bik"},  // 10
    {"yad", "jizn", "zmeya"},  // 11
    {"karas", "zmeya", "murena"},  // 12
    {"zmeya", "lapi", "yasheritsa"},  // 13
    {"karas", "lapi", "osminog"},  // 14
    {"object1", "roga", "kozel"},  // 15
    {"kozel", "korova", "ovtsa"},  // 16
    {"object2", "kliki", "akula"},  // 17
    {"kliki", "lapi", "sobaka"},  // 18
    {"gora", "ptitsa", "orel"},  // 19
    {"ushi", "loshad", "osel"},  // 20
    {"derevo", "yasheritsa", "salamandra"},  // 21
    {"object1", "lapi", "mish"},  // 22
    {"mish", "ushi", "zaets"},  // 23
    {"zaets", "olen", "antilopa"},  // 24
    {"derevo", "ptitsa", "tukan"},  // 25
    {"object1", "morda", "svin"},  // 26
    {"mish", "ptitsa", "kalibri"},  // 27
    {"les", "kliki", "medved"},  // 28
    {"derevo", "kogti", "lenivets"},  // 29
    {"derevo", "lapi", "obeziana"},  // 30
    {"pesok", "jizn", "juk"},  // 31
    {"juk", "roga", "jukolen"},  // 32
    {"juk", "object1", "cherv"},  // 33
    {"juk", "krilia", "muha"},  // 34
    {"juk", "karas", "omar"},  // 35
    {"cherv", "derevo", "lichinka"},  // 36
    {"juk", "boloto", "komar"},  // 37
    {"juk", "derevo", "gusinitsa"},  // 38
    {"muha", "yad", "pshela"},  // 39
    {"cherv", "boloto", "piyavka"},  // 40
    {"juk", "piyavka", "klesh"},  // 41
    {"pesok", "zaets", "kenguru"},  // 42
    {"juk", "kenguru", "kuznechik"},  // 43
    {"juk", "korova", "bojkorovka"},  // 44
    {"yad", "omar", "skorpion"},  // 45
    {"juk", "lapi", "pauk"},  // 46
    {"cherv", "lapi", "sorokonojka"},  // 47
    {"gusinitsa", "krilia", "babojka"},  // 48
    {"pshela", "boloto", "strekoza"},  // 49
    {"hvost", "sobaka", "lisa"},  // 50
    {"kogti", "lapi", "kot"},  // 51
    {"lisa", "mish", "enot"},  // 52
    {"enot", "loshad", "zebra"},  // 53
    {"karas", "zebra", "ribakloun"},  // 54
    {"pesok", "mish", "suricat"},  // 55
    {"pesok", "loshad", "verblud"},  // 56
    {"kot", "zebra", "tigr"},  // 57
    {"karas", "koluchki", "fugu"},  // 58
    {"mish", "koluchki", "egh"},  // 59
    {"egh", "object2", "morskoyegh"},  // 60
    {"boloto", "yasheritsa", "lyagushka"},  // 61
    {"yasheritsa", "kliki", "krokodil"},  // 62
    {"krokodil", "object1", "dinozavr"},  // 63
    {"tigr", "les", "pantera"},  // 64
    {"tigr", "pesok", "lev"},  // 65
    {"lev", "tigr", "gepard"},  // 66
    {"gepard", "verblud", "jiraf"},  // 67
    {"dinozavr", "krilia", "pterodactil"},  // 68
    {"dinozavr", "roga", "triceratops"},  // 69
    {"dinozavr", "kliki", "terapod"},  // 70
    {"dinozavr", "utka", "parazaurolof"},  // 71
    {"dinozavr", "egh", "ankilozavr"},  // 72
    {"dinozavr", "object2", "pleziozavr"},  // 73
    {"dinozavr", "akula", "lioprevradon"},  // 74
    {"dinozavr", "jiraf", "diplodok"},  // 75
    {"ankilozavr", "diplodok", "stegozavr"},  // 76
    {"les", "sobaka", "volk"},  // 77
    {"mish", "object2", "bober"},  // 78
    {"karas", "energia", "udilshik"},  // 79
    {"led", "ptitsa", "pingvin"},  // 80
    {"pero", "jizn", "kuritsa"},  // 81
    {"pero", "mish", "vorobey"},  // 82
    {"kuritsa", "utka", "gus"},  // 83
    {"pesok", "ptitsa", "grif"},  // 84
    {"grif", "vorobey", "vorona"},  // 85
    {"kuritsa", "pero", "petuh"},  // 86
    {"ptitsa", "svin", "flamingo"},  // 87
    {"petuh", "hvost", "pavlin"},  // 88
    {"vorobey", "utka", "golub"},  // 89
    {"boloto", "jizn", "bacteria"},  // 90
    {"bacteria", "object2", "plankton"},  // 91
    {"kot", "object2", "morkot"},  // 92
    {"morkot", "kliki", "morj"},  // 93
    {"plankton", "boloto", "molusk"},  // 94
    {"molusk", "boloto", "slizen"},  // 95
    {"slizen", "molusk", "ulitka"},  // 96
    {"enot", "yad", "skuns"},  // 97
    {"pesok", "plankton", "zvezda"},  // 98
    {"komar", "akula", "ribametsh"},  // 99
    {"morkot", "karas", "delfin"},  // 100
    {"plankton", "object2", "meduza"},  // 101
    {"lyagushka", "boloto", "cherepaha"},  // 102
    {"juk", "pshela", "muravey"},  // 103
    {"pero", "ribakloun", "popugai"},  // 104
    {"orel", "les", "sova"},  // 105
    {"delfin", "lioprevradon", "kit"},  // 106
    {"kit", "object1", "slon"},  // 107
}};

// One image per element that takes part in a recipe (130; Fire has none).
constexpr std::array<ElementImage, 130> kImages{{
    {"object2", "sprite0"},
    {"object1", "sprite1"},
    {"object4", "sprite3"},
    {"energia", "sprite6"},
    {"roga", "sprite7"},
    {"krilia", "sprite8"},
    {"kliki", "sprite9"},
    {"kogti", "sprite10"},
    {"hvost", "sprite11"},
    {"pero", "sprite12"},
    {"ushi", "sprite13"},
    {"pesok", "sprite14"},
    {"koluchki", "sprite15"},
    {"yad", "sprite16"},
    {"morda", "sprite17"},
    {"kopita", "sprite18"},
    {"ulitka", "sprite19"},
    {"jukolen", "sprite20"},
    {"skorpion", "sprite21"},
    {"boloto", "sprite22"},
    {"babojka", "sprite23"},
    {"kuznechik", "sprite24"},
    {"lichinka", "sprite25"},
    {"gora", "sprite26"},
    {"slizen", "sprite27"},
    {"pauk", "sprite28"},
    {"sorokonojka", "sprite29"},
    {"piyavka", "sprite30"},
    {"strekoza", "sprite31"},
    {"bojkorovka", "sprite43"},
    {"cherv", "sprite44"},
    {"volk", "sprite47"},
    {"medved", "sprite48"},
    {"yasheritsa", "sprite49"},
    {"lev", "sprite50"},
    {"tigr", "sprite51"},
    {"led", "sprite52"},
    {"lisa", "sprite53"},
    {"gepard", "sprite54"},
    {"pantera", "sprite55"},
    {"enot", "sprite56"},
    {"les", "sprite57"},
    {"derevo", "sprite58"},
    {"skuns", "sprite59"},
    {"suricat", "sprite60"},
    {"egh", "sprite61"},
    {"zvezda", "sprite62"},
    {"ribametsh", "sprite63"},
    {"murena", "sprite64"},
    {"morskoyegh", "sprite65"},
    {"morj", "sprite66"},
    {"delfin", "sprite67"},
    {"akula", "sprite68"},
    {"osminog", "sprite69"},
    {"jizn", "sprite70"},
    {"molusk", "sprite71"},
    {"meduza", "sprite72"},
    {"omar", "sprite73"},
    {"manta", "sprite74"},
    {"ribakloun", "sprite75"},
    {"karas", "sprite76"},
    {"fugu", "sprite77"},
    {"udilshik", "sprite78"},
    {"zmeya", "sprite79"},
    {"cherepaha", "sprite80"},
    {"lyagushka", "sprite81"},
    {"salamandra", "sprite82"},
    {"krokodil", "sprite83"},
    {"loshad", "sprite84"},
    {"olen", "sprite85"},
    {"kozel", "sprite86"},
    {"juk", "sprite87"},
    {"kuritsa", "sprite88"},
    {"zebra", "sprite89"},
    {"jiraf", "sprite90"},
    {"pleziozavr", "sprite91"},
    {"slon", "sprite92"},
    {"gusinitsa", "sprite93"},
    {"muha", "sprite94"},
    {"pshela", "sprite95"},
    {"klesh", "sprite96"},
    {"muravey", "sprite97"},
    {"komar", "sprite98"},
    {"ankilozavr", "sprite99"},
    {"pterodactil", "sprite100"},
    {"terapod", "sprite101"},
    {"stegozavr", "sprite102"},
    {"triceratops", "sprite103"},
    {"lioprevradon", "sprite104"},
    {"parazaurolof", "sprite105"},
    {"diplodok", "sprite106"},
    {"bik", "sprite107"},
    {"kenguru", "sprite108"},
    {"dinozavr", "sprite109"},
    {"antilopa", "sprite110"},
    {"lenivets", "sprite111"},
    {"mish", "sprite112"},
    {"zaets", "sprite113"},
    {"kit", "sprite114"},
    {"bober", "sprite115"},
    {"ovtsa", "sprite116"},
    {"verblud", "sprite117"},
    {"obeziana", "sprite118"},
    {"gus", "sprite156"},
    {"osel", "sprite157"},
    {"korova", "sprite158"},
    {"kot", "sprite159"},
    {"svin", "sprite160"},
    {"petuh", "sprite161"},
    {"sobaka", "sprite162"},
    {"pingvin", "sprite163"},
    {"popugai", "sprite164"},
    {"tukan", "sprite165"},
    {"orel", "sprite166"},
    {"grif", "sprite167"},
    {"kalibri", "sprite168"},
    {"sova", "sprite169"},
    {"vorobey", "sprite170"},
    {"golub", "sprite171"},
    {"straus", "sprite172"},
    {"vorona", "sprite173"},
    {"utka", "sprite174"},
    {"flamingo", "sprite175"},
    {"aist", "sprite176"},
    {"pavlin", "sprite177"},
    {"ptitsa", "sprite179"},
    {"lapi", "sprite180"},
    {"morkot", "sprite181"},
    {"bacteria", "sprite182"},
    {"plankton", "sprite183"},
}};

}  // namespace

// The span refers to the constant array itself, so no row is copied and the view stays valid for
// the whole run. Rows stand in rising order of their own save number, from 20 to 128, but 91 and
// 125 do not occur in that column. The number therefore has to be read from the row and cannot be
// worked out from its position: zebra at index 70 has 90, which is 70 + 20, while jiraf at index
// 71 has 92. Number 125 is found in the bonus column instead, with lapi in the row of murena. No
// number above 0 occurs twice across the two columns.
std::span<const AnnouncementRow> announcement_rows() { return kRows; }

// The whole key has to match, with the same case and length, so names that merely begin alike are
// not taken: "object12" and "object48" are kind names and give false, although they start with
// "object1" and "object4". Three of the four substances serve as hint ingredients; object3 is in
// neither the hint list nor the image table. A basic substance has no flag in the registry, which
// is why detail::flag_index documents -1 for it and the hint test takes such an ingredient as
// known from the start.
bool is_basic_substance(std::string_view element) {
    return element == "object1" || element == "object2" || element == "object3" || element == "object4";
}

// The order of the entries is part of their meaning. An entry's number is its index plus 1, and
// where several hold at once the later one wins, both in shown_hint and in the drawing. Moving or
// inserting a row therefore renumbers those after it and can change which hint is seen. Entries
// also follow on from each other: entry 5 makes karas and stops holding once that flag is above 0,
// and the same flag is then one of the two that entry 6, karas with krilia, waits for. The
// overlay's cached indices and image ids rely on this same order.
std::span<const HintEntry> hint_list() { return kHints; }

// Each key stands here once, paired with the name of an image, not with an id; the name still has
// to be looked up in the image registry. Rows follow the rising number in the image name, but that
// number has gaps, so neither the position nor the previous row gives the next name: sprite1 is
// followed by sprite3, and sprite118 by sprite156. A new element used by a hint needs a row here
// as well, or its place on the panel stays empty. As with the other spans, the data lives as long
// as the program.
std::span<const ElementImage> element_images() { return kImages; }

// Gives a name such as "sprite76" for "karas", which the hint overlay passes on to the image
// registry to get an id. The pointer leads into the constant table, so the caller neither frees it
// nor has to copy it to keep it. The search is linear, up to 130 comparisons for a key. The
// overlay makes 321 such searches, three for each of 107 entries, but only when it refreshes its
// cached ids after the registry's size has changed, not in every frame.
const char* element_image(std::string_view element) {
    // Rows are tried from the top and the first equal key ends the search, so a second row with
    // the same key would never be reached. For "object4" the rows of object2 and object1 are
    // passed over and the third gives "sprite3". Equality covers the full key, which matters
    // because some keys begin with others: "juk" goes past the earlier row "jukolen" with sprite20
    // and stops at its own row with sprite87. A prefix test here would return the wrong picture
    // for it.
    for (const ElementImage& e : kImages)
        if (element == e.element) return e.image;
    // Reached when no row has the key, as for object3, which is a basic substance but has no
    // image. Callers have to test for null before they use the result as a string. The hint
    // overlay does so and stores plat::kNoImage instead, after which its drawing skips that one
    // picture and still draws the panel and the other two. With the present tables no hint comes
    // to this point, since each of the three keys of every entry has a row.
    return nullptr;
}

}  // namespace feedback
