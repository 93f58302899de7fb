// The element table: the primary substances and the animals, with the five token labels
// and nine announcement names that differ from the name label.
//
// Row layout:
//   object, key, kind, category (folder button), save number, start value,
//   name label ru, en,
//   held label ru, en,
//   info line ru, en,
//   announcement name ru, en,
//   comes with (bonus elements: the animal's key)
//
// Keep every text character for character: capitals, "ё"/"е", hyphens, blanks,
// the trailing blank of the moray's Russian info line, "#" breaks, misspellings.

#include "pieces/element_table.h"

#include <algorithm>
#include <array>

namespace pieces {

namespace {

using K = ElementKind;

// Rows are matched to the fields by position, so two neighbouring texts that change places still
// compile. There are 131 rows: 4 basic substances, 20 further substances and 107 animals.
// kElementCount has to agree with that: with one row too many the array does not compile, while
// with too few it is silently filled up with rows that have no data of their own, and both indexes
// would take those in. Save numbers run from 1 to 128 without 91, each used once. They name the
// saved values, so giving a row another number cuts it off from its saved state.
constexpr std::array<Element, kElementCount> kElements{{
    // Primary substances (category Primary substance)
    {"object1", "", K::Primary, "object12", 0, 0,  // basic substance
     "Земля", "Earth",
     "Земля#|", "Earth#|",
     "Основной элемент: Земля", "Main Element: Earth",
     "", "", ""},
    {"object2", "", K::Primary, "object12", 0, 0,  // basic substance
     "Вода", "Water",
     "Вода#|", "Water#|",
     "Основной элемент: Вода", "Main element: Water",
     "", "", ""},
    {"object3", "", K::Primary, "object12", 0, 0,  // basic substance
     "Огонь", "Fire",
     "Огонь#|", "Fire#|",
     "Основной элемент: Огонь", "Main Element: Fire",
     "", "", ""},
    {"object4", "", K::Primary, "object12", 0, 0,  // basic substance
     "Воздух", "Air",
     "Воздух#|", "Air#|",
     "Основной элемент: Воздух", "Main Element: Air",
     "", "", ""},
    {"object29", "boloto", K::Primary, "object12", 1, 0,  // bonus element
     "Болото", "Swamp",
     "Болото#|", "Swamp#|",
     "Основной элемент: болото", "Main element: swamp",
     "", "", "muha"},
    {"object21", "pesok", K::Primary, "object12", 2, 0,  // bonus element
     "Песок", "Sand",
     "Песок#|", "Sand#|",
     "Основной элемент: песок", "Main element: sand",
     "", "", "obeziana"},
    {"object33", "gora", K::Primary, "object12", 3, 0,  // bonus element
     "Горы", "Mountains",
     "Горы#|", "Mountains#|",
     "Основной элемент: горы", "Main element: mountains",
     "", "", "yasheritsa"},
    {"object13", "energia", K::Primary, "object12", 4, 0,  // bonus element
     "Энергия", "Energy",
     "Энергия#|", "Energy#|",
     "Основной элемент: энергия", "Main element: energy",
     "", "", "kenguru"},
    {"object53", "les", K::Primary, "object12", 5, 0,  // bonus element
     "Лес", "Forest",
     "Лес#|", "Forest#|",
     "Основной элемент: лес", "Main element: forest",
     "", "", "kalibri"},
    {"object47", "led", K::Primary, "object12", 6, 0,  // bonus element
     "Лёд", "Ice",
     "Лёд#|", "Ice#|",
     "Основной элемент: лёд", "Main element: ice",
     "", "", "stegozavr"},
    {"object54", "derevo", K::Primary, "object12", 7, 0,  // bonus element
     "Дерево", "Tree",
     "Дерево#|", "Tree#|",
     "Основной элемент: дерево", "Main element: wood",
     "", "", "osel"},
    {"object67", "jizn", K::Primary, "object12", 8, 1,  // starting substance
     "Жизнь", "Life",
     "Жизнь#|", "Life#|",
     "Основной элемент: жизнь", "The main element: life",
     "", "", ""},
    {"object14", "roga", K::Primary, "object12", 9, 1,  // starting substance
     "Рога", "Horns",
     "Рога#|", "Horns#|",
     "Основной элемент: рога", "Main element: horns",
     "", "", ""},
    {"object15", "krilia", K::Primary, "object12", 10, 1,  // starting substance
     "Крылья", "Wings",
     "Крылья#|", "Wings#|",
     "Основной элемент: крылья", "Main element: wings",
     "", "", ""},
    {"object25", "kopita", K::Primary, "object12", 11, 1,  // starting substance
     "Копыта", "Hooves",
     "Копыта#|", "Hooves#|",
     "Основной элемент: копыта", "Main element: hooves",
     "", "", ""},
    {"object16", "kliki", K::Primary, "object12", 12, 0,  // bonus element
     "Клыки", "Fangs",
     "Клыки#|", "Fangs#|",
     "Основной элемент: клыки", "Main element: fangs",
     "", "", "ovtsa"},
    {"object17", "kogti", K::Primary, "object12", 13, 0,  // bonus element
     "Когти", "Claws",
     "Когти#|", "Claws#|",
     "Основной элемент: когти", "Main element: claws",
     "", "", "medved"},
    {"object18", "hvost", K::Primary, "object12", 14, 0,  // bonus element
     "Хвост", "Tail",
     "Хвост#|", "Tail#|",
     "Основной элемент: хвост", "Main element: tail",
     "", "", "jukolen"},
    {"object19", "pero", K::Primary, "object12", 15, 0,  // bonus element
     "Перо", "Feather",
     "Перо#|", "Feather#|",
     "Основной элемент: перо", "Main element: feather",
     "", "", "pingvin"},
    {"object20", "ushi", K::Primary, "object12", 16, 0,  // bonus element
     "Уши", "Ears",
     "Уши#|", "Ears#|",
     "Основной элемент: уши", "Main element: ears",
     "", "", "sobaka"},
    {"object22", "koluchki", K::Primary, "object12", 17, 0,  // bonus element
     "Колючки", "Spines",
     "Колючки#|", "Spines#|",
     "Основной элемент: колючки", "Main element: spines",
     "", "", "tigr"},
    {"object23", "yad", K::Primary, "object12", 18, 1,  // starting substance
     "Яд", "Poison",
     "Яд#|", "Poison#|",
     "Основной элемент: яд", "Main element: poison",
     "", "", ""},
    {"object24", "morda", K::Primary, "object12", 19, 0,  // bonus element
     "Морда", "Muzzle",
     "Морда#|", "Muzzle#|",
     "Основной элемент: морда", "Main element: Muzzle",
     "", "", "antilopa"},
    {"object151", "lapi", K::Primary, "object12", 125, 0,  // bonus element
     "Лапы", "Paws",
     "Лапы#|", "Paws#|",
     "Основной элемент: Лапы", "Main Element: Paws",
     "", "", "murena"},
    // Animals
    {"object91", "gusinitsa", K::Animal, "object128", 20, 0,  // Small creatures
     "Гусеница", "Caterpillar",
     "Гусеница#|", "Caterpillar#|",
     "жук + дерево = гусеница", "Beetle + Tree = Caterpillar",
     "Гусеница", "Caterpillar", ""},
    {"object92", "muha", K::Animal, "object128", 21, 0,  // Small creatures
     "Муха", "Fly",
     "Муха#|", "Fly#|",
     "жук + крылья = муха", "beetle + wings = fly",
     "Муха", "Fly", ""},
    {"object93", "pshela", K::Animal, "object128", 22, 0,  // Small creatures
     "Пчела", "Bee",
     "Пчела#|", "Bee#|",
     "муха + яд = пчела", "fly + poison = bee",
     "Пчела", "Bee", ""},
    {"object94", "klesh", K::Animal, "object128", 23, 0,  // Small creatures
     "Клещ", "Mite",
     "Клещ#|", "Mite#|",
     "пиявка + жук = клещ", "leech + beetle = tick",
     "Клещ", "Mite", ""},
    {"object95", "muravey", K::Animal, "object128", 24, 0,  // Small creatures
     "Муравей", "Ant",
     "Муравей#|", "Ant#|",
     "жук + пчела = муравей", "beetle + bee = ant",
     "Муравей", "Ant", ""},
    {"object96", "komar", K::Animal, "object128", 25, 0,  // Small creatures
     "Комар", "Mosquito",
     "Комар#|", "Mosquito#|",
     "жук + болото = комар", "Beetle + Swamp =#Mosquito",
     "Комар", "Mosquito", ""},
    {"object85", "juk", K::Animal, "object128", 26, 0,  // Small creatures
     "Жук", "Beetle",
     "Жук#|", "Beetle#|",
     "песок + жизнь = жук", "sand + life = beetle",
     "Жук", "Beetle", ""},
    {"object381", "ulitka", K::Animal, "object128", 27, 0,  // Small creatures
     "Улитка", "Snail",
     "Улитка#|", "Snail#|",
     "слизень + молюск = улитка", "slug + shellfish = snail",
     "Улитка", "Snail", ""},
    {"object26", "bojkorovka", K::Animal, "object128", 28, 0,  // Small creatures
     "Божья#коровка", "Ladybug",
     "Божья#-коровка#|", "Ladybug#|",
     "жук + корова = божья-коровка", "beetle + cow = ladybug",
     "Божья-#коровка", "Ladybug", ""},
    {"object27", "jukolen", K::Animal, "object128", 29, 0,  // Small creatures
     "Жук-олень", "Deer beetle",
     "Жук-олень#|", "Deer#beetle#|",
     "жук + рога = жук-олень", "beetle + horn = beetle deer",
     "Жук-олень", "Deer beetle", ""},
    {"object28", "skorpion", K::Animal, "object128", 30, 0,  // Small creatures
     "Скорпион", "Scorpio",
     "Скорпион#|", "Scorpio#|",
     "яд + омар = скорпион", "poison + lobster = scorpio",
     "Скорпион", "Scorpio", ""},
    {"object30", "babojka", K::Animal, "object128", 31, 0,  // Small creatures
     "Бабочка", "Butterfly",
     "Бабочка#|", "Butterfly#|",
     "гусеница + крылья = бабочка", "caterpillar + wings = butterfly",
     "Бабочка", "Butterfly", ""},
    {"object31", "kuznechik", K::Animal, "object128", 32, 0,  // Small creatures
     "Кузнечик", "Grasshopper",
     "Кузнечик#|", "Grasshopper#|",
     "кенгуру + жук = кузнечик", "kangaroo + beetle = grasshopper",
     "Кузнечик", "Grasshopper", ""},
    {"object32", "lichinka", K::Animal, "object128", 33, 0,  // Small creatures
     "Личинка", "Larva",
     "Личинка#|", "Larva#|",
     "червяк + дерево = личинка", "worm + tree = larva",
     "Личинка", "Larva", ""},
    {"object3811", "cherv", K::Animal, "object128", 34, 0,  // Small creatures
     "Червяк", "Worm",
     "Червяк#|", "Worm#|",
     "жук + земля = червяк", "beetle + earth = worm",
     "Червяк", "Worm", ""},
    {"object34", "slizen", K::Animal, "object128", 35, 0,  // Small creatures
     "Слизень", "Slug",
     "Слизень#|", "Slug#|",
     "моллюск + болото = слизень", "Shellfish + swamp = slug",
     "Слизень", "Slug", ""},
    {"object35", "pauk", K::Animal, "object128", 36, 0,  // Small creatures
     "Паук", "Spider",
     "Паук#|", "Spider#|",
     "жук + лапы = паук", "beetle + paws = spider",
     "Паук", "Spider", ""},
    {"object36", "sorokonojka", K::Animal, "object128", 37, 0,  // Small creatures
     "Сороконожка", "Centipede",
     "Сороконожка#|", "Centipede#|",
     "червь + лапы = сороконожка", "worm + paws = centipede",
     "Сороконожка", "Centipede", ""},
    {"object37", "piyavka", K::Animal, "object128", 38, 0,  // Small creatures
     "Пиявка", "Leech",
     "Пиявка#|", "Leech#|",
     "червь + болото = пиявка", "worm + swamp = leech",
     "Пиявка", "Leech", ""},
    {"object38", "strekoza", K::Animal, "object128", 39, 0,  // Small creatures
     "Стрекоза", "Dragonfly",
     "Стрекоза#|", "Dragonfly#|",
     "пчела + болото = стрекоза", "bee + swamp = dragonfly",
     "Стрекоза", "Dragonfly", ""},
    {"object98", "pterodactil", K::Animal, "object125", 40, 0,  // Dinosaurs
     "Птеродактиль", "Pterodactyl",
     "Птеродактиль#|", "Pterodactyl#|",
     "тираннозавр + крылья =#птеродактиль", "tyrannosaurus + wings =#pterodactyl",
     "Птеродактиль", "Pterodactyl", ""},
    {"object89", "pleziozavr", K::Animal, "object125", 41, 0,  // Dinosaurs
     "Плезиозавр", "Plesiosaurus",
     "Плезиозавр#|", "Plesiosaur#|",
     "тираннозавр + вода =#плезиозавр", "Tyrannosaurus + water =#plesiosaurus",
     "Плезиозавр", "Plesiosaur", ""},
    {"object107", "dinozavr", K::Animal, "object125", 42, 0,  // Dinosaurs
     "Тираннозавр", "Tyrannosaurus",
     "Тираннозавр#|", "Tyrannosaurus#|",
     "крокодил + земля = тираннозавр", "crocodile + earth = tyrannosaurus",
     "Тираннозавр", "Tyrannosaurus", ""},
    {"object97", "ankilozavr", K::Animal, "object125", 43, 0,  // Dinosaurs
     "Анкилозавр", "Ankylosaurus",
     "Анкилозавр#|", "Ankylosaurus#|",
     "тираннозавр + ёж =#Анкилозавр", "tyrannosaurus + hedgehog =#Ankylosaurus",
     "Анкилозавр", "Ankylosaurus", ""},
    {"object99", "terapod", K::Animal, "object125", 44, 0,  // Dinosaurs
     "Теропод", "Theropod",
     "Теропод#|", "Theropod#|",
     "тираннозавр + клыки =#теропод", "tyrannosaurus + canines =#theropod",
     "Теропод", "Theropod", ""},
    {"object100", "stegozavr", K::Animal, "object125", 45, 0,  // Dinosaurs
     "Стегозавр", "Stegosaurus",
     "Стегозавр#|", "Stegosaurus#|",
     "Анкилозавр + диплодок =#стегозавр", "Ankylosaurus + Diplodocus =#stegosaurus",
     "Стегозавр", "Stegosaurus", ""},
    {"object101", "triceratops", K::Animal, "object125", 46, 0,  // Dinosaurs
     "Трицератопс", "Triceratops",
     "Трицератопс#|", "Triceratops#|",
     "тираннозавр + рога =#трицератопс", "tyrannosaurus + horn =#triceratops",
     "Трицератопс", "Triceratops", ""},
    {"object117", "lioprevradon", K::Animal, "object125", 47, 0,  // Dinosaurs
     "Лиоплевродон", "Lyoplevrodon",
     "Лиоплевродон#|", "Lyoplevrodon#|",
     "тираннозавр + акула =#Лиоплевродон", "tyrannosaurus + shark =#Lyoplevrodon",
     "Лиоплевродон", "Lyoplevrodon", ""},
    {"object103", "parazaurolof", K::Animal, "object125", 48, 0,  // Dinosaurs
     "Паразауролоф", "Parasaurenoph",
     "Паразауролоф#|", "Parasaurenoph#|",
     "тираннозавр + утка =#Паразауролоф", "tyrannosaurus + duck =#Parasauroloff",
     "Паразауролоф", "Parasaurenoph", ""},
    {"object104", "diplodok", K::Animal, "object125", 49, 0,  // Dinosaurs
     "Диплодок", "Diplodocus",
     "Диплодок#|", "Diplodocus#|",
     "тираннозавр + жираф =#диплодок", "tyrannosaurus + giraffe =#diplodocus",
     "Диплодок", "Diplodocus", ""},
    {"object44", "medved", K::Animal, "object127", 50, 0,  // Predators
     "Медведь", "Bear",
     "Медведь#|", "Bear#|",
     "лес + клыки = медведь", "forest + canines = bear",
     "Медведь", "Bear", ""},
    {"object42", "volk", K::Animal, "object127", 51, 0,  // Predators
     "Волк", "Wolf",
     "Волк#|", "Wolf#|",
     "лес + собака = волк", "forest + dog = wolf",
     "Волк", "Wolf", ""},
    {"object45", "lev", K::Animal, "object127", 52, 0,  // Predators
     "Лев", "Leo",
     "Лев#|", "Leo#|",
     "тигр + песок = лев", "tiger + sand = leo",
     "Лев", "Lion", ""},
    {"object46", "tigr", K::Animal, "object127", 53, 0,  // Predators
     "Тигр", "Tiger",
     "Тигр#|", "Tiger#|",
     "кошка + зебра = тигр", "cat + zebra = tiger",
     "Тигр", "Tiger", ""},
    {"object49", "lisa", K::Animal, "object127", 54, 0,  // Predators
     "Лиса", "Fox",
     "Лиса#|", "Fox#|",
     "хвост + собака = лиса", "tail + dog = fox",
     "Лиса", "Fox", ""},
    {"object50", "gepard", K::Animal, "object127", 55, 0,  // Predators
     "Гепард", "Cheetah",
     "Гепард#|", "Cheetah#|",
     "лев + тигр = гепард", "lion + tiger = cheetah",
     "Гепард", "Cheetah", ""},
    {"object51", "pantera", K::Animal, "object127", 56, 0,  // Predators
     "Пантера", "Panther",
     "Пантера#|", "Panther#|",
     "тигр + лес = пантера", "tiger + forest = panther",
     "Пантера", "Panther", ""},
    {"object52", "enot", K::Animal, "object127", 57, 0,  // Predators
     "Енот", "Raccoon",
     "Енот#|", "Raccoon#|",
     "лиса + мышь = енот", "fox + mouse = raccoon",
     "Енот", "Raccoon", ""},
    {"object56", "skuns", K::Animal, "object127", 58, 0,  // Predators
     "Скунс", "Skunk",
     "Скунс#|", "Skunk#|",
     "енот + яд = скунс", "raccoon + poison = skunk",
     "Скунс", "Skunk", ""},
    {"object57", "suricat", K::Animal, "object127", 59, 0,  // Predators
     "Сурикат", "Surikat",
     "Сурикат#|", "Surikat#|",
     "песок + мышь = сурикат", "sand + mouse = surikat",
     "Сурикат", "Surikat", ""},
    {"object58", "egh", K::Animal, "object127", 60, 0,  // Predators
     "Ёж", "Hedgehog",
     "Ёж#|", "Hedgehog#|",
     "мышь + колючки = ёж", "mouse + spines = hedgehog",
     "Ёж", "Hedgehog", ""},
    {"object112", "kit", K::Animal, "object126", 61, 0,  // Sea creatures
     "Кит", "Kit",
     "Кит#|", "Whale#|",
     "дельфин + Лиоплевродон = кит", "Dolphin + Lyoplevrodon = whale",
     "Кит", "Whale", ""},
    {"object71", "omar", K::Animal, "object126", 62, 0,  // Sea creatures
     "Омар", "Lobster",
     "Омар#|", "Lobster#|",
     "жук + карась = омар", "beetle + crucian = lobster",
     "Омар", "Lobster", ""},
    {"object70", "meduza", K::Animal, "object126", 63, 0,  // Sea creatures
     "Медуза", "Jellyfish",
     "Медуза#|", "Jellyfish#|",
     "планктон + вода = медуза", "plankton + water = jellyfish",
     "Медуза", "Jellyfish", ""},
    {"object68", "molusk", K::Animal, "object126", 64, 0,  // Sea creatures
     "Моллюск", "Shellfish",
     "Моллюск#|", "Shellfish#|",
     "планктон + болото = моллюск", "plankton + swamp = shellfish",
     "Моллюск", "Shellfish", ""},
    {"object66", "osminog", K::Animal, "object126", 65, 0,  // Sea creatures
     "Осьминог", "Octopus",
     "Осьминог#|", "Octopus#|",
     "лапы + карась = осьминог", "paws + crucian = octopus",
     "Осьминог", "Octopus", ""},
    {"object65", "akula", K::Animal, "object126", 66, 0,  // Sea creatures
     "Акула", "Shark",
     "Акула#|", "Shark#|",
     "клыки + вода = акула", "fangs + water = shark",
     "Акула", "Shark", ""},
    {"object64", "delfin", K::Animal, "object126", 67, 0,  // Sea creatures
     "Дельфин", "Dolphin",
     "Дельфин#|", "Dolphin#|",
     "морской котик + карась = дельфин", "fur seal + crucian = dolphin",
     "Дельфин", "Dolphin", ""},
    {"object63", "morj", K::Animal, "object126", 68, 0,  // Sea creatures
     "Морж", "Walrus",
     "Морж#|", "Walrus#|",
     "морской котик + клыки = морж", "fur seal + fangs = walrus",
     "Морж", "Walrus", ""},
    {"object62", "morskoyegh", K::Animal, "object126", 69, 0,  // Sea creatures
     "Морской#ёж", "Sea#urchin",
     "Морской#ёж#|", "Sea#urchin#|",
     "ёж + вода = морской ёж", "hedgehog + water = sea urchin",
     "Морской#ёж", "Sea#urchin", ""},
    {"object61", "murena", K::Animal, "object126", 70, 0,  // Sea creatures
     "Мурена", "Moray",
     "Мурена#|", "Moray#|",
     "карась + змея = мурена ", "crucian + snake = Moray",
     "Мурена", "Moray", ""},
    {"object60", "ribametsh", K::Animal, "object126", 71, 0,  // Sea creatures
     "Рыба-меч", "Swordfish",
     "Рыба-меч#|", "Swordfish#|",
     "комар + акула = рыба-меч", "mosquito + shark = swordfish",
     "Рыба-меч", "Swordfish", ""},
    {"object59", "zvezda", K::Animal, "object126", 72, 0,  // Sea creatures
     "Морская#звезда", "SStarfish",
     "Морская#звезда#|", "Starfish#|",
     "песок + планктон = морская звезда", "sand + plankton = starfish",
     "Морская#звезда", "Starfish", ""},
    {"object72", "manta", K::Animal, "object126", 73, 0,  // Sea creatures
     "Манта", "Manta",
     "Манта#|", "Manta#|",
     "карась + крылья = манта", "crucian + wings = manta",
     "Манта", "Manta", ""},
    {"object73", "ribakloun", K::Animal, "object126", 74, 0,  // Sea creatures
     "Рыба-клоун", "Clown#fish",
     "Рыба-клоун#|", "Clown#fish#|",
     "карась + зебра = рыба-клоун", "crucian + zebra = clown fish",
     "Рыба-клоун", "Clown fish", ""},
    {"object74", "karas", K::Animal, "object126", 75, 0,  // Sea creatures
     "Карась", "Crucian",
     "Карась#|", "Crucian#|",
     "вода + жизнь = карась", "water + life = Crucian",
     "Карась", "Crucian", ""},
    {"object75", "fugu", K::Animal, "object126", 76, 0,  // Sea creatures
     "Фугу", "Fugu",
     "Фугу#|", "Fugu#|",
     "карась + колючки = фугу", "crucian + spikes = fugu",
     "Фугу", "Fugu", ""},
    {"object76", "udilshik", K::Animal, "object126", 77, 0,  // Sea creatures
     "Удильщик", "Angler",
     "Удильщик#|", "Angler#|",
     "карась + энергия = удильщик", "crucian + energy = angler",
     "Удильщик", "Angler", ""},
    {"object43", "yasheritsa", K::Animal, "object121", 78, 0,  // Amphibians
     "Ящерица", "Lizard",
     "Ящерица#|", "Lizard#|",
     "змея + лапы = ящерица", "snake + paws = lizard",
     "Ящерица", "Lizard", ""},
    {"object77", "zmeya", K::Animal, "object121", 79, 0,  // Amphibians
     "Змея", "Snake",
     "Змея#|", "Snake#|",
     "яд + жизнь = змея", "poison + life = snake",
     "Змея", "Snake", ""},
    {"object78", "cherepaha", K::Animal, "object121", 80, 0,  // Amphibians
     "Черепаха", "Turtle",
     "Черепаха#|", "Turtle#|",
     "лягушка + болото = черепаха", "frog + swamp = turtle",
     "Черепаха", "Turtle", ""},
    {"object79", "lyagushka", K::Animal, "object121", 81, 0,  // Amphibians
     "Лягушка", "Frog",
     "Лягушка#|", "Frog#|",
     "болото + ящерица = лягушка", "swamp + lizard = frog",
     "Лягушка", "Frog", ""},
    {"object80", "salamandra", K::Animal, "object121", 82, 0,  // Amphibians
     "Саламандра", "Salamander",
     "Саламандра#|", "Salamander#|",
     "дерево + ящерица = саламандра", "tree + lizard = salamander",
     "Саламандра", "Salamander", ""},
    {"object81", "krokodil", K::Animal, "object121", 83, 0,  // Amphibians
     "Крокодил", "Crocodile",
     "Крокодил#|", "Crocodile#|",
     "ящерица + клыки = крокодил", "lizard + fangs = crocodile",
     "Крокодил", "Crocodile", ""},
    {"object90", "slon", K::Animal, "object123", 84, 0,  // Herbivores
     "Слон", "Elephant",
     "Слон#|", "Elephant#|",
     "кит + земля = слон", "whale + earth = elephant",
     "Слон", "Elephant", ""},
    {"object116", "obeziana", K::Animal, "object123", 85, 0,  // Herbivores
     "Обезьяна", "Monkey",
     "Обезьяна#|", "Monkey#|",
     "дерево + лапы = обезьяна", "tree + paws = monkey",
     "Обезьяна", "Monkey", ""},
    {"object109", "lenivets", K::Animal, "object123", 86, 0,  // Herbivores
     "Ленивец", "Sloth",
     "Ленивец#|", "Sloth#|",
     "дерево + когти = ленивец", "tree + claws = sloth",
     "Ленивец", "Sloth", ""},
    {"object82", "loshad", K::Animal, "object123", 87, 0,  // Herbivores
     "Лошадь", "Horse",
     "Лошадь#|", "Horse#|",
     "земля + копыта = лошадь", "earth + hoof = horse",
     "Лошадь", "Horse", ""},
    {"object83", "olen", K::Animal, "object123", 88, 0,  // Herbivores
     "Олень", "Deer",
     "Олень#|", "Deer#|",
     "лошадь + рога = олень", "horse + horns = deer",
     "Олень", "Deer", ""},
    {"object84", "kozel", K::Animal, "object123", 89, 0,  // Herbivores
     "Козёл", "Goat",
     "Козёл#|", "Goat#|",
     "земля + рога = козёл", "earth + horns = goat",
     "Козёл", "Goat", ""},
    {"object87", "zebra", K::Animal, "object123", 90, 0,  // Herbivores
     "Зебра", "Zebra",
     "Зебра#|", "Zebra#|",
     "енот + лошадь = зебра", "raccoon + horse = zebra",
     "Зебра", "Zebra", ""},
    {"object88", "jiraf", K::Animal, "object123", 92, 0,  // Herbivores
     "Жираф", "Giraffe",
     "Жираф#|", "Giraffe#|",
     "гепард + верблюд = жираф", "cheetah + camel = giraffe",
     "Жираф", "Giraffe", ""},
    {"object105", "bik", K::Animal, "object123", 93, 0,  // Herbivores
     "Бык", "Bull",
     "Бык#|", "Bull#|",
     "корова + рога = бык", "cow + horn = bull",
     "Бык", "Bull", ""},
    {"object106", "kenguru", K::Animal, "object123", 94, 0,  // Herbivores
     "Кенгуру", "Kangaroo",
     "Кенгуру#|", "Kangaroo#|",
     "песок + заяц = кенгуру", "sand + hare = kangaroo",
     "Кенгуру", "Kangaroo", ""},
    {"object108", "antilopa", K::Animal, "object123", 95, 0,  // Herbivores
     "Антилопа", "Antelope",
     "Антилопа#|", "Antelope#|",
     "заяц + олень = антилопа", "hare + deer = antelope",
     "Антилопа", "Antelope", ""},
    {"object115", "verblud", K::Animal, "object123", 96, 0,  // Herbivores
     "Верблюд", "Camel",
     "Верблюд#|", "Camel#|",
     "песок + лошадь = верблюд", "sand + horse = camel",
     "Верблюд", "Camel", ""},
    {"object110", "mish", K::Animal, "object123", 97, 0,  // Herbivores
     "Мышь", "Mouse",
     "Мышь#|", "Mouse#|",
     "земля + лапы = мышь", "earth + paws = mouse",
     "Мышь", "Mouse", ""},
    {"object113", "bober", K::Animal, "object123", 98, 0,  // Herbivores
     "Бобер", "Beaver",
     "Бобер#|", "Beaver#|",
     "мышь + вода = бобер", "mouse + water = beaver",
     "Бобёр", "Beaver", ""},
    {"object111", "zaets", K::Animal, "object123", 99, 0,  // Herbivores
     "Заяц", "Hare",
     "Заяц#|", "Hare#|",
     "мышь + уши = заяц", "mouse + ears = hare",
     "Заяц", "Hare", ""},
    {"object86", "kuritsa", K::Animal, "object129", 100, 0,  // Pets
     "Курица", "Hen",
     "Курица#|", "Hen#|",
     "перо + жизнь = курица", "feather + life = hen",
     "Курица", "Hen", ""},
    {"object114", "ovtsa", K::Animal, "object129", 101, 0,  // Pets
     "Овца", "Sheep",
     "Овца#|", "Sheep#|",
     "козёл + корова = овца", "goat + cow = sheep",
     "Овца", "Sheep", ""},
    {"object118", "gus", K::Animal, "object129", 102, 0,  // Pets
     "Гусь", "Goose",
     "Гусь#|", "Goose#|",
     "курица + утка = гусь", "chicken + duck = goose",
     "Гусь", "Goose", ""},
    {"object119", "osel", K::Animal, "object129", 103, 0,  // Pets
     "Осёл", "Donkey",
     "Осёл#|", "Donkey#|",
     "уши + лошадь = осёл", "ears + horse = donkey",
     "Осёл", "Donkey", ""},
    {"object120", "korova", K::Animal, "object129", 104, 0,  // Pets
     "Корова", "Cow",
     "Корова#|", "Cow#|",
     "рога + копыта = корова", "horns + hooves = cow",
     "Корова", "Cow", ""},
    {"object122", "kot", K::Animal, "object129", 105, 0,  // Pets
     "Кошка", "Cat",
     "Кошка#|", "Cat#|",
     "когти + лапы = кошка", "claws + paws = cat",
     "Кошка", "Cat", ""},
    {"object131", "svin", K::Animal, "object129", 106, 0,  // Pets
     "Свинья", "Pig",
     "Свинья#|", "Pig#|",
     "морда + земля = свинья", "muzzle + earth = pig",
     "Свинья", "Pig", ""},
    {"object132", "petuh", K::Animal, "object129", 107, 0,  // Pets
     "Петух", "Cock",
     "Петух#|", "Cock#|",
     "курица + перо = петух", "hen + feather = cock",
     "Петух", "Cock", ""},
    {"object133", "sobaka", K::Animal, "object129", 108, 0,  // Pets
     "Собака", "Dog",
     "Собака#|", "Dog#|",
     "клыки + лапы = собака", "fangs + paws = dog",
     "Собака", "Dog", ""},
    {"object139", "grif", K::Animal, "object124", 109, 0,  // Birds
     "Гриф", "Vulture",
     "Гриф#|", "Vulture#|",
     "песок + птица = гриф", "sand + bird = vulture",
     "Гриф", "Vulture", ""},
    {"object138", "orel", K::Animal, "object124", 110, 0,  // Birds
     "Орёл", "Eagle",
     "Орёл#|", "Eagle#|",
     "горы + птица = орёл", "mountains + bird = eagle",
     "Орёл", "Eagle", ""},
    {"object134", "pingvin", K::Animal, "object124", 111, 0,  // Birds
     "Пингвин", "Penguin",
     "Пингвин#|", "Penguin#|",
     "лед + птица = пингвин", "ice + bird = penguin",
     "Пингвин", "Penguin", ""},
    {"object136", "popugai", K::Animal, "object124", 112, 0,  // Birds
     "Попугай", "Parrot",
     "Попугай#|", "Parrot#|",
     "перо + рыба клоун = попугай", "feather + fish clown = parrot",
     "Попугай", "Parrot", ""},
    {"object137", "tukan", K::Animal, "object124", 113, 0,  // Birds
     "Тукан", "Toucan",
     "Тукан#|", "Toucan#|",
     "дерево + птица = тукан", "tree + bird = toucan",
     "Тукан", "Toucan", ""},
    {"object140", "kalibri", K::Animal, "object124", 114, 0,  // Birds
     "Колибри", "Hummingbird",
     "Колибри#|", "Hummingbird#|",
     "мышь + птица = колибри", "mouse + bird = hummingbird",
     "Колибри", "Hummingbird", ""},
    {"object141", "sova", K::Animal, "object124", 115, 0,  // Birds
     "Сова", "Owl",
     "Сова#|", "Owl#|",
     "орёл + лес = сова", "eagle + forest = owl",
     "Сова", "Owl", ""},
    {"object142", "vorobey", K::Animal, "object124", 116, 0,  // Birds
     "Воробей", "Sparrow",
     "Воробей#|", "Sparrow#|",
     "перо + мышь = воробей", "feather + mouse = sparrow",
     "Воробей", "Sparrow", ""},
    {"object143", "golub", K::Animal, "object124", 117, 0,  // Birds
     "Голубь", "Pigeon",
     "Голубь#|", "Pigeon#|",
     "воробей + утка = голубь", "sparrow + duck = pigeon",
     "Голубь", "Dove", ""},
    {"object144", "straus", K::Animal, "object124", 118, 0,  // Birds
     "Страус", "Ostrich",
     "Страус#|", "Ostrich#|",
     "птица + земля = страус", "bird + earth = ostrich",
     "Страус", "Ostrich", ""},
    {"object145", "vorona", K::Animal, "object124", 119, 0,  // Birds
     "Ворона", "Crow",
     "Ворона#|", "Crow#|",
     "гриф + воробей = ворона", "vulture + sparrow = crow",
     "Ворона", "Crow", ""},
    {"object147", "flamingo", K::Animal, "object124", 120, 0,  // Birds
     "Фламинго", "Flamingo",
     "Фламинго#|", "Flamingo#|",
     "птица + свинья = фламинго", "bird + pig = flamingo",
     "Фламинго", "Flamingo", ""},
    {"object146", "utka", K::Animal, "object124", 121, 0,  // Birds
     "Утка", "Duck",
     "Утка#|", "Duck#|",
     "птица + вода = утка", "bird + water = duck",
     "Утка", "Duck", ""},
    {"object148", "aist", K::Animal, "object124", 122, 0,  // Birds
     "Аист", "Stork",
     "Аист#|", "Stork#|",
     "птица + жизнь = аист", "bird + life = stork",
     "Аист", "Stork", ""},
    {"object149", "pavlin", K::Animal, "object124", 123, 0,  // Birds
     "Павлин", "Peacock",
     "Павлин#|", "Peacock#|",
     "петух + хвост = павлин", "cock + tail = peacock",
     "Павлин", "Peacock", ""},
    {"object150", "ptitsa", K::Animal, "object124", 124, 0,  // Birds
     "Птица", "Bird",
     "Птица#|", "Bird#|",
     "Крылья + Воздух = Птица", "Wings + Air = Bird",
     "Птица", "Bird", ""},
    {"object166", "bacteria", K::Animal, "object128", 126, 0,  // Small creatures
     "Бактерии", "Bacteria",
     "Бактерии#|", "Bacteria#|",
     "болото + жизнь = бактерии", "swamp + life = bacteria",
     "Бактерии", "Bacteria", ""},
    {"object155", "morkot", K::Animal, "object126", 127, 0,  // Sea creatures
     "Морской котик", "Fur seal",
     "Морской котик#|", "Fur seal#|",
     "кот + вода = морской котик", "cat + water = fur seal",
     "Морской#котик", "Fur seal", ""},
    {"object169", "plankton", K::Animal, "object126", 128, 0,  // Sea creatures
     "Планктон", "Plankton",
     "Планктон#|", "Plankton#|",
     "бактерии + вода = планктон", "bacteria + water = plankton",
     "Планктон", "Plankton", ""},
}};

// Sorted index of the rows by one text field, built once.
using Index = std::array<const Element*, kElementCount>;

// Builds a second order over the table without moving a row: it collects the address of every row,
// then sorts the addresses by the text that field selects. One function serves both lookups
// because the field comes in as a pointer to member, &Element::object or &Element::key. The rows
// can therefore stay constant and in table order while two sorted views of them exist side by
// side. Any other text field of the same type would work too, but lookup can only tell rows apart
// by a field whose values are unique.
Index make_index(const char* Element::*field) {
    // The braces set every slot to null. None may stay null past the loop below, since the
    // comparison in the sort follows each pointer without a test.
    Index idx{};
    // The addresses go in by table order, so slot 0 holds "object1" and slot 4 "object29". They
    // point into kElements itself, not at copies, and kElements lives as long as the program, so
    // the pointers never dangle and can be handed out to callers.
    for (int i = 0; i < kElementCount; ++i) idx[i] = &kElements[i];
    // Only pointers are swapped here. std::sort does not keep the order of equal entries, which
    // matters for the key field alone: the four basic substances share an empty key, so their
    // order among themselves is unspecified. The object names are all different, and so are the
    // keys that are not empty, so the rest of each index has exactly one possible order.
    std::sort(idx.begin(), idx.end(), [field](const Element* a, const Element* b) {
        // The string_view wrappers are essential: both fields are const char*, and a bare <
        // between them would compare addresses instead of letters. The comparison must also stay a
        // strict <. With <= the four equal empty keys would each count as less than the other,
        // which breaks the ordering that std::sort demands and makes its behaviour undefined.
        return std::string_view(a->*field) < std::string_view(b->*field);
    });
    // The result goes back by value into the static of the calling function. It holds nothing but
    // pointers to the rows, so the place where the array itself ends up does not matter.
    return idx;
}

// Finds the row whose field equals value exactly, by binary search, in about eight comparisons for
// 131 rows. The index must have been made with the same field that is passed here: with the index
// of one field and the name of the other, the entries would not be in order for the search and
// existing rows would be missed. The match is on the whole text and on case. The value is only
// read during the call and, being a view, need not end in a null character. The returned pointer
// leads into kElements.
const Element* lookup(const Index& idx, const char* Element::*field, std::string_view value) {
    // lower_bound gives the first entry that is not less than the value, which is the place where
    // the value stands or would have to stand. It calls the comparison with the entry first and
    // the value second, hence the two different parameter types in this order; upper_bound would
    // pass them the other way round.
    auto it = std::lower_bound(idx.begin(), idx.end(), value, [field](const Element* e, std::string_view v) {
        // This has to be the same byte order as the one in make_index, or the search goes wrong.
        // For the key "kozel" it is true up to and including "kot", because 't' comes before 'z',
        // and false from "kozel" on, so the search stops at the goat's row, save number 89.
        return std::string_view(e->*field) < v;
    });
    // Both tests are needed, in this order. For "zz", which sorts after the last key "zvezda", the
    // search returns the end, which must not be dereferenced. For "bi" it returns a real entry,
    // "bik", as the first one that is not less, and only the comparison for equality keeps the
    // bull from being returned for a mere beginning of its key.
    if (it != idx.end() && std::string_view((*it)->*field) == value) return *it;
    // A text that no row carries is an ordinary result and not an error, so nothing is reported
    // here. Both public lookups pass this null on unchanged, and their callers have to test for
    // it.
    return nullptr;
}

}  // namespace

// Gives the rows in table order as a view, without a copy; it stays valid for the whole run. The
// pointers from the two lookups lead to these same rows, so they can be compared by address with
// rows met in a loop over this span. The order is not save order throughout: "lapi", number 125,
// stands before the animals, which then ascend from 20 to 128. Nor does a category form one block:
// the small creatures have numbers 20 to 39 and then 126, so collecting a category means going
// through all rows.
std::span<const Element> elements() { return kElements; }

// Finds an element by its object name, the one field that every row fills, so this is the lookup
// that also reaches the four basic substances. "object4" gives Air. The folder buttons named in
// the category column are not rows themselves: for "object12" the search stops at "object120", the
// cow, finds the texts unequal and returns null. An empty name needs no test of its own, as no row
// has one and the search simply fails.
const Element* element_by_object(std::string_view object) {
    // The index is built on the first call and kept; later calls go straight to the search. The
    // language guarantees that it is built once even if two threads arrive together. kElements is
    // a compile-time constant, so the rows are ready even if that first call comes while other
    // global objects are still being set up. The order is by text and not by number: "object1",
    // "object100", "object101", with "object2" far behind them. That is harmless as long as the
    // search compares in the same way.
    static const Index idx = make_index(&Element::object);
    // The field named here must be the one the index above was made with. Nothing in the types
    // ties the two together, since object and key are of the same type, so a mix-up would compile
    // and then miss rows.
    return lookup(idx, &Element::object, object);
}

// Finds an element by its key, such as "boloto" or "kozel". It covers 127 of the 131 rows, namely
// those that have a save number; the basic substances can be found by object name alone. It is
// also the way from a bonus element to its animal: the last column of "boloto" holds "muha", and
// looking that up gives the fly. The opposite way, from the fly to the swamp, has no index and
// takes a pass over the rows. For starting substances and animals that column is empty, so looking
// it up gives null.
const Element* element_by_key(std::string_view key) {
    // Without this test an empty key would not fail but succeed: the four empty keys stand at the
    // front of the index, the search would stop at the first of them and the texts would be equal.
    // The caller would get one of Earth, Water, Fire and Air, and which one would depend on how
    // the sort happened to leave them. An empty bonus column passed in here would then look like a
    // real element.
    if (key.empty()) return nullptr;  // the basic substances have no key
    // This is a separate index from the one in element_by_object, built when the first key that is
    // not empty arrives. The four rows without a key take part in it as well, since make_index
    // leaves no row out. They fill slots 0 to 3, and the real keys begin at slot 4 with "aist",
    // then "akula". Leaving them in does no harm, because a key with at least one letter sorts
    // after them and can never equal them.
    static const Index idx = make_index(&Element::key);
    // At most one row can match, because no two keys that are not empty are the same. If a new row
    // repeated a key, nothing would report it: the search would return whichever of the two the
    // sort had put first, and the other could no longer be reached by key. A new row therefore
    // needs a key of its own, and an object name of its own for the same reason.
    return lookup(idx, &Element::key, key);
}

}  // namespace pieces
