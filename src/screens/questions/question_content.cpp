// The built-in questions about Vantaborne: 100 records, record k destined for slot k of the
// bank. Answer 1 of every record is the correct one. The facts behind every question are written
// down in docs/vantaborne.md.

#include "questions/question_content.hpp"

namespace vantaborne {

// A record's place in the array decides its slot; the number comments are only a guide, so
// inserting or moving a record shifts those after it. The designated fields must follow the
// declaration order of ContentRecord, and a field left out takes its default: record 2 has a
// remark but no questionLine2. Surplus records do not compile, while missing ones would leave
// default records at the end. Texts are copied exactly, including spaces at either end, as in "
// STORIES" of record 23. A reordering of answers must keep the correct one first, such as "13" in
// record 49.
const std::array<ContentRecord, kQuestionCount> QuestionContent{{
    // 1
    {.category = "STORIES",
     .questionLine1 = "Name the story in which the ZORLAX speaks for the first time.",
     .answers = {"\"The Singing Engine\"", "\"The Drifting Isle\"", "\"The Silent Heart\"",
                 "\"The Seventh Chime\""}},
    // 2
    {.category = "CHARACTERS",
     .questionLine1 = "Who tells the viewer the story of the island in \"The Drifting Isle\"?",
     .answers = {"Tobiah Fenn", "Jory Pike", "Brother Oswin", "Grimsby Tallow"},
     .remarkLine1 = "He is nineteen when the series begins, and he stays until the very end."},
    // 3
    {.category = "SAYINGS",
     .questionLine1 = "Who says \"Dusk always comes.\"?",
     .answers = {"Malachor Dusk", "The Hollow King", "Mother Gannet", "Corvina Sable"}},
    // 4
    {.category = "PLACES",
     .questionLine1 = "Where does the ZORLAX turn?",
     .answers = {"In the Deepvault", "In the mines of Harrowdeep", "In the Sunken Abbey",
                 "On top of Lanternhold"},
     .remarkLine1 = "It lies deep under Lanternhold, at the foot of the Weeping Stair."},
    // 5
    {.category = "CAST",
     .questionLine1 = "Who played Ottoline Brask?",
     .answers = {"Marguerite Hollis", "Judith Carrow", "Beatrix Lowell", "Edith Braithwaite"}},
    // 6
    {.category = "THE ZORLAX",
     .questionLine1 = "In the tongue of the Ardent Folk,",
     .questionLine2 = "the vanished first people of the isle, what does the word ZORLAX mean?",
     .answers = {"The one who remembers", "The one who steers", "The heart of the island",
                 "The keeper of the roads"}},
    // 7
    {.category = "STORIES",
     .questionLine1 = "In which story does Malachor Dusk first appear?",
     .answers = {"\"The Pale Regent\"", "\"The Hollow King\"", "\"Mistmarch\"",
                 "\"The Smugglers of Gullwick\""},
     .remarkLine1 = "He wants the ZORLAX, to steer the island into his own dark country."},
    // 8
    {.category = "WHO SAID IT?",
     .questionLine1 = "Who said \"Tea first, then the end of the world.\"?",
     .answers = {"Grimsby Tallow", "Tobiah Fenn", "Professor Ambrose Kettle", "Isidore Vane"}},
    // 9
    {.category = "CHARACTERS",
     .questionLine1 = "What kind of creature is Tock, who keeps the lamp in \"Tock Alone\"?",
     .answers = {"A clockwork owl", "A clockwork gull", "A brass raven", "A talking weathercock"},
     .remarkLine1 = "Professor Kettle built it to watch over the lamp, in \"The Clockwork Owl\"."},
    // 10
    {.category = "BEHIND THE SCENES",
     .questionLine1 = "Who created Vantaborne and wrote its last story, \"All Roads Bend\"?",
     .answers = {"Elspeth Rawnsley", "Harriet Quaile", "Bernard Okafor", "Lionel Fairweather"},
     .remarkLine1 = "She wrote fourteen stories, \"The Drifting Isle\" among them."},
    // 11
    {.category = "STORIES",
     .questionLine1 = "In which story is Sela Morrow found in the mist?",
     .answers = {"\"Child of the Veil\"", "\"Sela's Song\"", "\"The Drowned Bells\"",
                 "\"Mistmarch\""}},
    // 12
    {.category = "SHIPS",
     .questionLine1 = "What colour is the balloon of the skyship Marigold?",
     .answers = {"Yellow", "Grey", "Blue", "Scarlet"},
     .remarkLine1 = "It is patched all over, and it hangs over a wooden gondola."},
    // 13
    {.category = "THE ZORLAX",
     .questionLine1 = "The ZORLAX speaks only in ______.",
     .answers = {"rhyming couplets", "old riddles", "the Ardent tongue", "low chimes"}},
    // 14
    {.category = "STORIES",
     .questionLine1 = "What is stolen in \"The Lantern Thief\" (1976)?",
     .answers = {"The lamp-key", "The seventh chime", "Tock", "The Marigold"}},
    // 15
    {.category = "ACTORS",
     .questionLine1 = "Which actor appears in every one of the 41 stories?",
     .answers = {"Declan Roe", "Walter Pruitt", "Leopold Strand", "Felix Amery"},
     .remarkLine1 = "Walter Pruitt, as Grimsby Tallow, also stayed for all thirteen seasons."},
    // 16
    {.category = "SAYINGS",
     .questionLine1 = "Whose saying is \"Steady as the stones.\"?",
     .answers = {"Isidore Vane", "Commander Bray", "Ottoline Brask", "Tobiah Fenn"}},
    // 17
    {.category = "FAREWELLS",
     .questionLine1 = "In which story does Professor Kettle leave?",
     .answers = {"\"Brass and Bellows\"", "\"The Clockwork Owl\"", "\"The Mirror Tide\"",
                 "\"The Iron Orchard\""},
     .remarkLine1 = "He sails away on a mooring to a world of engines."},
    // 18
    {.category = "CHARACTERS",
     .questionLine1 = "Who reads the future in the mist from her hut on Mistmarch?",
     .answers = {"Mother Gannet", "Sela Morrow", "Corvina Sable", "Quillon Ashgrove"},
     .remarkLine1 = "Her saying is \"The mist has a long memory.\""},
    // 19
    {.category = "MUSIC",
     .questionLine1 = "On what instrument is the tune of the theme played?",
     .answers = {"A glass harmonica", "A church organ", "A music box", "A tin whistle"},
     .remarkLine1 = "It is played over a brass band; Anselm Varga composed it."},
    // 20
    {.category = "STORIES",
     .questionLine1 = "Which story of 1980 is set entirely inside",
     .questionLine2 = "Grimsby Tallow's inn, on one stormy night?",
     .answers = {"\"Salt and Feather\"", "\"Tallow's Wager\"", "\"The Ashen Fleet\"",
                 "\"Dusk Over Gullwick\""}},
    // 21
    {.category = "CHARACTERS",
     .questionLine1 = "What does Tobiah Fenn keep until a new Warden comes?",
     .answers = {"The silver lamp-key", "Tock's key", "The seventh chime",
                 "Mother Gannet's glass eye"},
     .remarkLine1 = "Brask hands it to him in \"The Last Watch of Ottoline Brask\"."},
    // 22
    {.category = "STORIES",
     .questionLine1 = "In which story does the ZORLAX stop speaking until it is sung awake?",
     .answers = {"\"The Silent Heart\"", "\"Sela's Song\"", "\"The Singing Engine\"",
                 "\"The Weeping Stair\""}},
    // 23
    {.category = " STORIES",
     .questionLine1 = "Which story of 1974 follows \"The Singing Engine\"?",
     .answers = {"\"The Clockwork Owl\"", "\"The Hollow King\"", "\"The Drifting Isle\"",
                 "\"The Glass Orchard\""}},
    // 24
    {.category = "STORIES",
     .questionLine1 = "How is the Hollow King undone in \"The Hollow King\"?",
     .answers = {"Jory Pike looks inside his armour", "Tock hoots the hours at him",
                 "Ottoline Brask puts out the lamp", "The ZORLAX sings him away"}},
    // 25
    {.category = "THE FILM",
     .questionLine1 = "What is the title of the feature film of 1988?",
     .answers = {"\"The Last Lantern\"", "\"The Forgotten Lamp\"", "\"The Long Tide\"",
                 "\"Keep the Lamp Lit\""},
     .remarkLine1 = "It was directed by Lionel Fairweather and produced by Harriet Quaile."},
    // 26
    {.category = "STORIES",
     .questionLine1 = "Which story was shown first, in September 1974?",
     .answers = {"\"The Drifting Isle\"", "\"The Singing Engine\"", "\"The Clockwork Owl\"",
                 "\"The Hollow King\""}},
    // 27
    {.category = "SAYINGS",
     .questionLine1 = "Ottoline Brask says: \"Keep the lamp lit, whatever the ______\".",
     .answers = {"weather", "cost", "hour", "darkness"}},
    // 28
    {.category = "CHARACTERS",
     .questionLine1 = "Whose farewell story is \"The Queen of Smoke\" (1985)?",
     .answers = {"Corvina Sable", "Mother Gannet", "Sela Morrow", "Quillon Ashgrove"}},
    // 29
    {.category = "STORIES",
     .questionLine1 = "In which story is Captain Vane lost in the Veil?",
     .answers = {"\"Farewell, Marigold\"", "\"Jory's Last Flight\"", "\"The Ashen Fleet\"",
                 "\"The Long Tide\""}},
    // 30
    {.category = "WARDEN OF THE LAMP",
     .questionLine1 = "Who is the second Warden of the Lamp?",
     .answers = {"Wren Halloway", "Quillon Ashgrove", "Sela Morrow", "Corvina Sable"},
     .remarkLine1 =
         "She arrives in \"The New Warden\" (1981), once Quillon Ashgrove's apprentice."},
    // 31
    {.category = "STORIES",
     .questionLine1 = "Jory Pike and Professor Kettle find the first of",
     .questionLine2 = "the Seven Chimes in the old mines. Which story is it?",
     .answers = {"\"Harrowdeep\"", "\"The Seventh Chime\"", "\"The Drowned Bells\"",
                 "\"The Forgotten Lamp\""}},
    // 32
    {.category = "VOICES",
     .questionLine1 = "The ZORLAX was voiced in all thirteen seasons by ______.",
     .answers = {"Leopold Strand", "Percy Wilder", "Septimus Crane", "Ronan Strickland"}},
    // 33
    {.category = "NUMBERS",
     .questionLine1 = "For how many seasons did Marguerite Hollis play Ottoline Brask?",
     .answers = {"7", "6", "8", "5"},
     .remarkLine1 = "She played the Warden until \"The Last Watch of Ottoline Brask\" (1980)."},
    // 34
    {.category = "STORIES",
     .questionLine1 = "The Seven Chimes are hunted in \"The Seventh Chime\" (1977). How many",
     .questionLine2 = "of them are found by the end of it?",
     .answers = {"Six", "All seven", "One", "None"},
     .remarkLine1 = "The last of them is not found until the final story of the series."},
    // 35
    {.category = "CHARACTERS",
     .questionLine1 = "Which character is the smuggler queen of Gullwick?",
     .answers = {"Corvina Sable", "Mother Gannet", "Quillon Ashgrove", "Sela Morrow"},
     .remarkLine1 = "She trades in goods from every mooring, and becomes an uneasy ally."},
    // 36
    {.category = "SAYINGS",
     .questionLine1 = "Whose saying is \"Write it down, or it never happened.\"?",
     .answers = {"Brother Oswin", "Wren Halloway", "Bernard Okafor", "Tobiah Fenn"}},
    // 37
    {.category = "TOCK",
     .questionLine1 = "Who worked Tock as its puppeteer, from \"The Clockwork Owl\" on?",
     .answers = {"Nell Barrow", "Percy Wilder", "Wilfred Gosse", "Harriet Quaile"},
     .remarkLine1 =
         "Percy Wilder gave it its voice, and it keeps the lamp alone in \"Tock Alone\"."},
    // 38
    {.category = "STORIES",
     .questionLine1 = "Wren Halloway defeats Malachor Dusk and his fortress",
     .questionLine2 = "sinks into the Veil. Which story is it?",
     .answers = {"\"The Fall of the Dusk Citadel\"", "\"Dusk Over Gullwick\"",
                 "\"The Pale Regent\"", "\"The Ashen Fleet\""}},
    // 39
    {.category = " STORIES",
     .questionLine1 = "Which story of 1976 comes right after \"The Smugglers of Gullwick\"?",
     .answers = {"\"Harrowdeep\"", "\"The Lantern Thief\"", "\"Mistmarch\"", "\"Tallow's Wager\""}},
    // 40
    {.category = "THE DEEPVAULT",
     .questionLine1 = "In which story does something climb the 999 steps from the Deepvault?",
     .answers = {"\"The Weeping Stair\"", "\"The Silent Heart\"", "\"The Singing Engine\"",
                 "\"The Forgotten Lamp\""},
     .remarkLine1 = "The stair is cut into the rock and drips with water, and seems to sob."},
    // 41
    {.category = "BOOKS",
     .questionLine1 = "Who wrote \"The Vantaborne Almanac\" (1991)?",
     .answers = {"Bernard Okafor", "Gideon Thorne", "Harriet Quaile", "Marguerite Hollis"}},
    // 42
    {.category = "MOORINGS",
     .questionLine1 = "In which story does the island moor at a shore it has visited before?",
     .answers = {"\"The Seventeenth Mooring\"", "\"The Hundredth Mooring\"",
                 "\"The Winter Mooring\"", "\"The Long Tide\""}},
    // 43
    {.category = "SAYINGS",
     .questionLine1 = "Wren Halloway's saying is \"Right, then. ______\".",
     .answers = {"Onward", "Lamp's lit", "Steady", "Tea first"}},
    // 44
    {.category = "CHARACTER",
     .questionLine1 = "In which story does Hesketh Bray first appear?",
     .answers = {"\"The Last Watch of Ottoline Brask\"", "\"The New Warden\"",
                 "\"The Ashen Fleet\"", "\"The Lantern Thief\""},
     .remarkLine1 = "It is also the story in which Ottoline Brask leaves."},
    // 45
    {.category = "STORY",
     .questionLine1 = "Which story of 1981 comes between \"The New Warden\" and ",
     .questionLine2 = "\"The Gannet's Eye\"?",
     .answers = {"\"The Ardent Folk\"", "\"Dusk Over Gullwick\"", "\"The Map That Bled\"",
                 "\"Salt and Feather\""}},
    // 46
    {.category = "PROPS",
     .questionLine1 = "Who built the ZORLAX from old bicycle wheels?",
     .answers = {"Wilfred Gosse", "Nell Barrow", "Lionel Fairweather", "Anselm Varga"},
     .remarkLine1 = "He built a larger ZORLAX for the film \"The Last Lantern\"."},
    // 47
    {.category = "STORIES",
     .questionLine1 = "In \"The Glass Orchard\" (1975) the glass trees sing a warning. Who is the",
     .questionLine2 = "only one who can hear the words?",
     .answers = {"Tock", "Sela Morrow", "Mother Gannet", "The ZORLAX"},
     .remarkLine1 = "Sela Morrow does not join the series until 1977."},
    // 48
    {.category = " CHARACTERS",
     .questionLine1 = "Who is Jory Pike?",
     .answers = {"Ship's boy on the Marigold", "Lamplighter of Lanternhold",
                 "Professor Kettle's apprentice", "A pilot of the Skyguard"}},
    // 49
    {.category = "HOW MANY",
     .questionLine1 = "How many seasons of Vantaborne were made?",
     .answers = {"13", "12", "14", "11"},
     .remarkLine1 = "One a year, with 41 stories told in 188 episodes."},
    // 50
    {.category = "STORIES",
     .questionLine1 = "Which story of 1983 is Quillon Ashgrove's last?",
     .answers = {"\"The Cartographer's Daughter\"", "\"The Map That Bled\"", "\"The Iron Orchard\"",
                 "\"The Seventeenth Mooring\""}},
    // 51
    {.category = "THE SEVEN CHIMES",
     .questionLine1 = "What are the Seven Chimes?",
     .answers = {"Seven small brass bells", "Seven notes of the theme", "Seven rings of the ZORLAX",
                 "Seven lamps of Lanternhold"},
     .remarkLine1 = "Rung together, they make the ZORLAX turn the island to any shore."},
    // 52
    {.category = "CHARACTERS",
     .questionLine1 = "Who sings the ZORLAX awake in \"The Silent Heart\"?",
     .answers = {"Sela Morrow", "Mother Gannet", "Ottoline Brask", "Tobiah Fenn"},
     .remarkLine1 = "Found adrift in the mist at twelve, she is the one who can hear the ZORLAX."},
    // 53
    {.category = "STORIES",
     .questionLine1 = "Brother Oswin, archivist of the Sunken Abbey, first appears in \"The",
     .questionLine2 = "Sunken Abbey\" (1978). What does he hide in it?",
     .answers = {"The seventh chime", "The lamp-key", "Mother Gannet's glass eye",
                 "The first map of the island"}},
    // 54
    {.category = "FIRST APPEARANCES",
     .questionLine1 = "In which story does Lady Corvina Sable first appear?",
     .answers = {"\"The Smugglers of Gullwick\"", "\"Dusk Over Gullwick\"",
                 "\"The Queen of Smoke\"", "\"Tallow's Wager\""}},
    // 55
    {.category = "SAYINGS",
     .questionLine1 = "Who says \"Mind the drop!\"?",
     .answers = {"Jory Pike", "Isidore Vane", "Tobiah Fenn", "Hesketh Bray"}},
    // 56
    {.category = "BEHIND THE SCENES",
     .questionLine1 = "Which television company made Vantaborne?",
     .answers = {"Northgate Television", "Pennymoor Television", "Meridian Pictures",
                 "Saltspire Films"},
     .remarkLine1 = "It was made at Pennymoor Studios and shown on Saturday evenings."},
    // 57
    {.category = "CHARACTERS",
     .questionLine1 = "When Mother Gannet dies in a story of 1981, what",
     .questionLine2 = "does she leave to Wren Halloway?",
     .answers = {"Her glass eye", "Her hut on Mistmarch", "The seventh chime", "The lamp-key"}},
    // 58
    {.category = "DATES",
     .questionLine1 = "In which year did Wren Halloway first take the lamp?",
     .answers = {"1981", "1980", "1982", "1979"}},
    // 59
    {.category = "CHARACTERS",
     .questionLine1 = "What did Grimsby Tallow win in a game of cards?",
     .answers = {"The Salt and Feather", "Professor Kettle's workshop", "Tock", "The lamp-key"},
     .remarkLine1 = "The tale is told in \"Tallow's Wager\", and he has run the inn ever since."},
    // 60
    {.category = "STORIES",
     .questionLine1 = "Which story first shows the Ashen Fleet?",
     .answers = {"\"The Pale Regent\"", "\"The Ashen Fleet\"", "\"Dusk Over Gullwick\"",
                 "Only the film shows it"}},
    // 61
    {.category = "PLACES",
     .questionLine1 = "The lord of the Dusk Citadel takes the harbour town for a single night in",
     .questionLine2 = "a story of 1982. What is its title?",
     .answers = {"\"Dusk Over Gullwick\"", "\"The Smugglers of Gullwick\"",
                 "\"The Fall of the Dusk Citadel\"", "\"The Queen of Smoke\""},
     .remarkLine1 = "Gullwick lies on the western edge of the island, below",
     .remarkLine2 = "the rock called Saltspire."},
    // 62
    {.category = "SAYINGS",
     .questionLine1 = "Quillon Ashgrove's saying is \"Where the ______ ends, we begin\".",
     .answers = {"map", "road", "mist", "shore"}},
    // 63
    {.category = "CHARACTERS",
     .questionLine1 = "Which character, who leaves for a world of engines, used to cry",
     .questionLine2 = "\"By brass and bellows!\"?",
     .answers = {"Professor Kettle", "Captain Isidore Vane", "Grimsby Tallow", "Jory Pike"},
     .remarkLine1 = "He built Tock in \"The Clockwork Owl\", and sailed off in 1978."},
    // 64
    {.category = "STORIES",
     .questionLine1 = "In which story of 1982 does one of Quillon Ashgrove's charts begin to",
     .questionLine2 = "change by itself?",
     .answers = {"\"The Map That Bled\"", "\"The Cartographer's Daughter\"", "\"The Mirror Tide\"",
                 "\"Mistmarch\""}},
    // 65
    {.category = "SHIPS",
     .questionLine1 = "What is the Skyguard's grey skyship called?",
     .answers = {"The Resolute", "The Marigold", "The Saltspire", "The Lamplighter"}},
    // 66
    {.category = "THE LAMP",
     .questionLine1 = "The lamp on top of Lanternhold must never go out.",
     .questionLine2 = "If it does, what happens to the island?",
     .answers = {"The mist rolls in and it is lost",
                 "The ZORLAX goes silent and the island stops dead", "It moors for ever",
                 "The Seven Chimes ring"},
     .remarkLine1 = "It nearly goes out once, when a thief comes, in ",
     .remarkLine2 = "\"The Lantern Thief\" (1976)."},
    // 67
    {.category = "STORIES",
     .questionLine1 = "Which story of 1975 has Mother Gannet read a warning in the mist while",
     .questionLine2 = "the Veil eats into the island?",
     .answers = {"\"Mistmarch\"", "\"The Glass Orchard\"", "\"The Gannet's Eye\"",
                 "\"The Long Tide\""}},
    // 68
    {.category = "CHARACTERS",
     .questionLine1 = "Which character says, whenever a new mooring is in sight, \"Every shore",
     .questionLine2 = "has its price.\"?",
     .answers = {"Corvina Sable", "Mother Gannet", "Brother Oswin", "Commander Bray"},
     .remarkLine1 = "She becomes an uneasy ally of the Warden, but she never stops smuggling."},
    // 69
    {.category = "CAST",
     .questionLine1 = "Which actor played Isidore Vane, the captain we see",
     .questionLine2 = "flying the Marigold?",
     .answers = {"Harlan Mercer", "Septimus Crane", "Cyril Danbury", "Walter Pruitt"}},
    // 70
    {.category = "STORIES",
     .questionLine1 = "Which story of the last season comes before \"All Roads Bend\", the last",
     .questionLine2 = "story of all?",
     .answers = {"\"The Long Tide\"", "\"Tock Alone\"", "\"The Hundredth Mooring\"",
                 "\"The Queen of Smoke\""},
     .remarkLine1 = "In it the Veil begins to fall away from the island,",
     .remarkLine2 = "and in the story after it, the last of all, the ZORLAX turns it for home."},
    // 71
    {.category = "SAYINGS",
     .questionLine1 = "Which character greets the Warden every evening with the words \"Lamp's",
     .questionLine2 = "lit, Warden.\"?",
     .answers = {"Tobiah Fenn", "Tock", "Jory Pike", "Grimsby Tallow"}},
    // 72
    {.category = "STORIES",
     .questionLine1 = "In \"The Mirror Tide\" (1978), a tide of mirrors brings every character",
     .questionLine2 = "face to face with what?",
     .answers = {"A double", "A ghost", "A stranger", "Their own future"},
     .remarkLine1 = "It was shown in 1978, the season of \"The Sunken Abbey\"."},
    // 73
    {.category = " STORIES",
     .questionLine1 = "Which story follows \"The Hundredth Mooring\" and \"The Queen of ",
     .questionLine2 = "Smoke\" in 1985?",
     .answers = {"\"Tock Alone\"", "\"The Long Tide\"", "\"The Winter Mooring\"",
                 "\"The Forgotten Lamp\""}},
    // 74
    {.category = "CHARACTERS",
     .questionLine1 = "Which character often warns the household of Lanternhold that \"The Veil",
     .questionLine2 = "is listening.\"?",
     .answers = {"Sela Morrow", "Mother Gannet", "Brother Oswin", "Ottoline Brask"},
     .remarkLine1 = "She goes back into the Veil to become its voice in the story",
     .remarkLine2 = "\"Sela's Song\" (1982)."},
    // 75
    {.category = "THE ZORLAX",
     .questionLine1 = "Which of the island's voices is the one that says \"All roads bend to the",
     .questionLine2 = "heart.\"?",
     .answers = {"The ZORLAX", "Sela Morrow", "Mother Gannet", "Ottoline Brask"}},
    // 76
    {.category = "BEHIND THE SCENES",
     .questionLine1 = "Gideon Thorne was co-creator of the series. Until which year was he also",
     .questionLine2 = "its producer?",
     .answers = {"Until 1979", "Until 1982", "Until 1974", "Until 1986"},
     .remarkLine1 = "Harriet Quaile produced it from 1980, and the film \"The Last Lantern\"."},
    // 77
    {.category = "PLACES",
     .questionLine1 = "Which story of 1984 finds an older light buried deep in the north of the",
     .questionLine2 = "island?",
     .answers = {"\"The Forgotten Lamp\"", "\"The Lantern Thief\"", "\"Harrowdeep\"",
                 "\"The Winter Mooring\""}},
    // 78
    {.category = "STORIES",
     .questionLine1 = "Of the three stories shown in 1984, the year Malachor Dusk is at last",
     .questionLine2 = "defeated, which came first?",
     .answers = {"\"The Winter Mooring\"", "\"The Forgotten Lamp\"",
                 "\"The Fall of the Dusk Citadel\"", "\"The Iron Orchard\""},
     .remarkLine1 = "Wren has kept the lamp since \"The New Warden\", three winters before."},
    // 79
    {.category = "THE ARDENT FOLK",
     .questionLine1 = "Which story shows the island's vanished first people themselves, through",
     .questionLine2 = "a mooring that reaches into the past?",
     .answers = {"\"The Ardent Folk\"", "\"The Drowned Bells\"", "\"The Seventeenth Mooring\"",
                 "\"Harrowdeep\""}},
    // 80
    {.category = "PLACES",
     .questionLine1 = "Which story of 1977 brings a strange sound up from under the waters of",
     .questionLine2 = "Stillwater Mere?",
     .answers = {"\"The Drowned Bells\"", "\"The Sunken Abbey\"", "\"The Seventh Chime\"",
                 "\"Child of the Veil\""},
     .remarkLine1 = "The Sunken Abbey stands half drowned in the same lake."},
    // 81
    {.category = "SEASON TWO",
     .questionLine1 = "Which story closes the second season, after",
     .questionLine2 = "\"The Glass Orchard\", \"Mistmarch\" and \"The Pale Regent\"?",
     .answers = {"\"Tallow's Wager\"", "\"Harrowdeep\"", "\"The Hollow King\"",
                 "\"The Lantern Thief\""}},
    // 82
    {.category = "CHARACTERS",
     .questionLine1 = "In \"The Hundredth Mooring\" (1985), who keeps the count of the island's",
     .questionLine2 = "moorings?",
     .answers = {"Brother Oswin", "Quillon Ashgrove", "Tobiah Fenn", "The ZORLAX"},
     .remarkLine1 = "He keeps the records of every mooring in the archive of the Sunken Abbey,",
     .remarkLine2 = "half drowned in the Mere."},
    // 83
    {.category = "CLOCKWORK",
     .questionLine1 = "Tock, the clockwork owl, keeps perfect time and is wound each morning",
     .questionLine2 = "with a brass ______.",
     .answers = {"key", "crank", "chime", "spring"},
     .remarkLine1 = "It keeps the lamp by itself for one night in \"Tock Alone\"."},
    // 84
    {.category = "THE ZORLAX",
     .questionLine1 = "Before it chooses a mooring the ZORLAX sounds a low ______ that is heard",
     .questionLine2 = "all over the island.",
     .answers = {"chime", "song", "hum", "bell"}},
    // 85
    {.category = "ZORLAX",
     .questionLine1 = "The ZORLAX is a sphere of seven brass rings turning round a core of",
     .questionLine2 = "______.",
     .answers = {"blue glass", "black iron", "white stone", "green crystal"},
     .remarkLine1 = "It stands eleven feet tall in the Deepvault."},
    // 86
    {.category = "BOOKS",
     .questionLine1 = "What did Gideon Thorne call his memoir of making the series?",
     .answers = {"\"Behind the Veil\"", "\"Beyond the Veil\"", "\"Keeper of the Lamp\"",
                 "\"The Vantaborne Almanac\""},
     .remarkLine1 = "It came out in 1995, nine years after the last story of the series",
     .remarkLine2 = "was shown."},
    // 87
    {.category = "THE FILM",
     .questionLine1 = "Which two characters relight a lamp that the whole",
     .questionLine2 = "Veil can see in the film \"The Last Lantern\"?",
     .answers = {"Wren Halloway and Tobiah Fenn", "Ottoline Brask and Tobiah Fenn",
                 "Wren Halloway and Sela Morrow", "Tobiah Fenn and Tock"}},
    // 88
    {.category = "VILLAINS",
     .questionLine1 = "In \"The Ashen Fleet\" (1980), what do the black-sailed ships of Malachor",
     .questionLine2 = "Dusk attack?",
     .answers = {"Lanternhold", "Gullwick", "The Cogworks", "Saltspire"},
     .remarkLine1 = "Commander Hesketh Bray and the Skyguard fight them off."},
    // 89
    {.category = "SEASONS",
     .questionLine1 = "Tock keeps the lamp alone for one night in \"Tock Alone\". In which season",
     .questionLine2 = "is that story?",
     .answers = {"The twelfth", "The eleventh", "The thirteenth", "The tenth"},
     .remarkLine1 = "It was shown in 1985, eleven years after Professor Kettle built Tock in",
     .remarkLine2 = "\"The Clockwork Owl\"."},
    // 90
    {.category = "SEASON FOUR",
     .questionLine1 = "Which story of 1977 comes just before \"Jory's Last Flight\"?",
     .answers = {"\"The Drowned Bells\"", "\"The Seventh Chime\"", "\"Child of the Veil\"",
                 "\"The Sunken Abbey\""}},
    // 91
    {.category = "SEASON TEN",
     .questionLine1 = "Which story of 1983 comes last, after \"The Cartographer's Daughter\"?",
     .answers = {"\"The Seventeenth Mooring\"", "\"The Iron Orchard\"", "\"The Hundredth Mooring\"",
                 "\"The Winter Mooring\""}},
    // 92
    {.category = "MEMOIRS",
     .questionLine1 = "Which of these is Marguerite Hollis's memoir?",
     .answers = {"\"Keeper of the Lamp\"", "\"Behind the Veil\"", "\"The Last Lantern\"",
                 "\"The Vantaborne Almanac\""}},
    // 93
    {.category = "THE WARDENS",
     .questionLine1 = "Ottoline Brask has kept the lamp for ______ years when we meet her.",
     .answers = {"thirty", "twenty-five", "forty", "ten"}},
    // 94
    {.category = "THE COGWORKS",
     .questionLine1 = "Professor Kettle's workshop is called the ______.",
     .answers = {"Cogworks", "Brassworks", "Bellows", "Deepvault"}},
    // 95
    {.category = "FANS",
     .questionLine1 = "The fans' society, founded in 1979, is the ______ Guild.",
     .answers = {"Lamplighters'", "Wardens'", "Mooring", "Veil Walkers'"},
     .remarkLine1 = "It was founded while the sixth season was on the air,",
     .remarkLine2 = "the year of \"The Silent Heart\"."},
    // 96
    {.category = "MUSIC",
     .questionLine1 = "What is the title of Anselm Varga's theme music?",
     .answers = {"\"The Drifting Isle\"", "\"The Singing Engine\"", "\"Keep the Lamp Lit\"",
                 "\"All Roads Bend\""},
     .remarkLine1 = "It shares its title with the first story and with the novel",
     .remarkLine2 = "that Elspeth Rawnsley made of it."},
    // 97
    {.category = "HISTORY",
     .questionLine1 = "The Ardent Folk built the ZORLAX ______ years ago.",
     .answers = {"three thousand", "three hundred", "seven thousand", "one thousand"},
     .remarkLine1 = "They are the vanished first people of the island, and",
     .remarkLine2 = "they are seen at last in a story of 1981."},
    // 98
    {.category = "DIRECTORS",
     .questionLine1 = "Who directed \"The Last Lantern\" and seventeen of the stories?",
     .answers = {"Lionel Fairweather", "Harriet Quaile", "Gideon Thorne", "Bernard Okafor"},
     .remarkLine1 = "No one directed more stories of the series than he did.",
     .remarkLine2 = "Harriet Quaile produced the film."},
    // 99
    {.category = "ENDINGS",
     .questionLine1 = "In which story does Wren Halloway ring all seven of the Seven Chimes?",
     .answers = {"\"All Roads Bend\"", "\"The Seventh Chime\"", "\"The Long Tide\"",
                 "\"The Fall of the Dusk Citadel\""},
     .remarkLine1 = "The ZORLAX then turns the isle home,",
     .remarkLine2 = "and the series ends."},
    // 100
    {.category = "PLAYERS",
     .questionLine1 = "Who played Wren Halloway in \"The Last Lantern\"?",
     .answers = {"Judith Carrow", "Beatrix Lowell", "Delphine Marsh", "Nell Barrow"},
     .remarkLine1 = "She took the lamp in 1981, kept it to the end of the series and into",
     .remarkLine2 = "the film."},
}};

} // namespace vantaborne
