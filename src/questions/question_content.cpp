// The built-in questions about Vantaborne: 100 records, record k destined for slot k of the
// bank. Answer 1 of every record is the correct one. The facts behind every question are written
// down in docs/vantaborne.md.

#include "questions/question_content.hpp"

namespace vantaborne {

const std::array<ContentRecord, kQuestionCount> QuestionContent{{
    // 1
    {.category = "STORIES",
     .questionLine1 = "Name the story in which the ZORLAX speaks for the first time.",
     .answers = {"\"The Singing Engine\"", "\"The Drifting Isle\"", "\"The Hollow King\"",
                 "\"The Seventh Chime\""}},
    // 2
    {.category = "CHARACTERS",
     .questionLine1 = "Who tells the viewer the story of the island in \"The Drifting Isle\"?",
     .answers = {"Tobiah Fenn", "Jory Pike", "Brother Oswin", "Grimsby Tallow"},
     .remarkLine1 = "He is nineteen when the series begins, and he stays until the very end."},
    // 3
    {.category = "SAYINGS",
     .questionLine1 = "Who says \"Sooner or later, every lamp goes out\"?",
     .answers = {"Malachor Dusk", "The Hollow King", "Mother Gannet", "Corvina Sable"}},
    // 4
    {.category = "PLACES",
     .questionLine1 = "Where does the ZORLAX turn?",
     .answers = {"In the Deepvault", "In the mines of Harrowdeep", "In the Sunken Abbey",
                 "On top of Lanternhold"},
     .remarkLine1 = "The chamber lies deep under Lanternhold, the Warden's tower."},
    // 5
    {.category = "CAST",
     .questionLine1 = "Who plays Ottoline Brask?",
     .answers = {"Marguerite Hollis", "Judith Carrow", "Beatrix Lowell", "Edith Braithwaite"}},
    // 6
    {.category = "THE ZORLAX",
     .questionLine1 = "In the tongue of the ZORLAX's builders,",
     .questionLine2 = "the first people of the island, now vanished, what does the word mean?",
     .answers = {"The one who remembers", "The one who steers", "The heart of the island",
                 "The keeper of the roads"}},
    // 7
    {.category = "STORIES",
     .questionLine1 = "In which story does Malachor Dusk first appear?",
     .answers = {"\"The Pale Regent\"", "\"The Hollow King\"", "\"Mistmarch\"",
                 "\"The Smugglers of Gullwick\""},
     .remarkLine1 = "He wants the ZORLAX so that he can steer the island into his dark country."},
    // 8
    {.category = "WHO SAYS IT?",
     .questionLine1 = "Which character is known for saying \"Tea first,",
     .questionLine2 = "then the end of the world\"?",
     .answers = {"Grimsby Tallow", "Tobiah Fenn", "Quillon Ashgrove", "Isidore Vane"}},
    // 9
    {.category = "CHARACTERS",
     .questionLine1 = "Who is the voice of Tock, the star of \"Tock Alone\"?",
     .answers = {"Percy Wilder", "Cyril Danbury", "Walter Pruitt", "Felix Amery"},
     .remarkLine1 =
         "Professor Kettle builds Tock in \"The Clockwork Owl\", to watch over the lamp."},
    // 10
    {.category = "BEHIND THE SCENES",
     .questionLine1 = "Who co-created the series and wrote \"All Roads Bend\"?",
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
     .answers = {"Yellow", "Grey", "Orange", "Scarlet"},
     .remarkLine1 = "The balloon is patched and hangs above a wooden gondola."},
    // 13
    {.category = "THE ZORLAX",
     .questionLine1 = "The ZORLAX speaks only in ______.",
     .answers = {"riddles", "rhyming couplets", "strings of numbers", "whispers"}},
    // 14
    {.category = "STORIES",
     .questionLine1 = "What is stolen in \"The Lantern Thief\" (1976)?",
     .answers = {"The lamp-key", "The lamp's great lens", "Tock", "The Marigold"}},
    // 15
    {.category = "ACTORS",
     .questionLine1 = "Which actor appears in every one of the 41 stories?",
     .answers = {"Declan Roe", "Walter Pruitt", "Leopold Strand", "Felix Amery"},
     .remarkLine1 = "Walter Pruitt is in every season too, but not in every story."},
    // 16
    {.category = "SAYINGS",
     .questionLine1 = "Who says \"Steady as the stones\"?",
     .answers = {"Isidore Vane", "Hesketh Bray", "Ottoline Brask", "Tobiah Fenn"}},
    // 17
    {.category = "FAREWELLS",
     .questionLine1 = "In which story does Professor Kettle leave?",
     .answers = {"\"Brass and Bellows\"", "\"The Clockwork Owl\"", "\"The Mirror Tide\"",
                 "\"The Iron Orchard\""},
     .remarkLine1 = "He sails away to a world of engines, one story before \"The Mirror Tide\"."},
    // 18
    {.category = "CHARACTERS",
     .questionLine1 = "Who says \"The mist has a long memory\"?",
     .answers = {"Mother Gannet", "Sela Morrow", "Corvina Sable", "Quillon Ashgrove"},
     .remarkLine1 = "In \"The Gannet's Eye\" she reads that Gullwick will be taken."},
    // 19
    {.category = "MUSIC",
     .questionLine1 = "On what instrument is the theme tune played?",
     .answers = {"A glass harmonica", "A church organ", "A music box", "A tin whistle"},
     .remarkLine1 = "It is played over a brass band; Anselm Varga composed it."},
    // 20
    {.category = "STORIES",
     .questionLine1 = "Which story of 1980 is set entirely under one roof,",
     .questionLine2 = "on a single stormy night?",
     .answers = {"\"Salt and Feather\"", "\"Tallow's Wager\"", "\"The Ashen Fleet\"",
                 "\"The Last Watch of Ottoline Brask\""}},
    // 21
    {.category = "CHARACTERS",
     .questionLine1 = "What does Tobiah Fenn keep after \"The Last Watch of Ottoline Brask\"?",
     .answers = {"The silver lamp-key", "Her logbook", "The Warden's chair",
                 "Captain Vane's compass"},
     .remarkLine1 = "Brask hands it to him to keep until a new Warden comes."},
    // 22
    {.category = "STORIES",
     .questionLine1 = "In which story does the ZORLAX stop speaking until it is sung awake?",
     .answers = {"\"The Silent Heart\"", "\"Sela's Song\"", "\"The Glass Orchard\"",
                 "\"The Weeping Stair\""}},
    // 23
    {.category = " STORIES",
     .questionLine1 = "Which story comes between \"The Singing Engine\" and \"The Hollow King\"?",
     .answers = {"\"The Clockwork Owl\"", "\"The Drifting Isle\"", "\"The Silent Heart\"",
                 "\"Harrowdeep\""}},
    // 24
    {.category = "STORIES",
     .questionLine1 = "How is the Hollow King undone in \"The Hollow King\"?",
     .answers = {"Jory Pike looks inside his armour", "Captain Vane flies him away",
                 "Mother Gannet curses him to dust", "The ZORLAX sings him away"}},
    // 25
    {.category = "THE FILM",
     .questionLine1 = "What is the title of the feature film of 1988?",
     .answers = {"\"The Last Lantern\"", "\"The Forgotten Lamp\"", "\"The Long Tide\"",
                 "\"Keep the Lamp Lit\""},
     .remarkLine1 = "It came two years after the last story of the series."},
    // 26
    {.category = "STORIES",
     .questionLine1 = "Which story is shown first, in September 1974?",
     .answers = {"\"The Drifting Isle\"", "\"The Singing Engine\"", "\"The Clockwork Owl\"",
                 "\"The Hollow King\""}},
    // 27
    {.category = "SAYINGS",
     .questionLine1 = "Ottoline Brask says: \"Keep the lamp lit, whatever the ______\".",
     .answers = {"weather", "cost", "hour", "darkness"}},
    // 28
    {.category = "CHARACTERS",
     .questionLine1 = "In which story does Lady Corvina Sable bid farewell?",
     .answers = {"\"The Queen of Smoke\"", "\"Tock Alone\"", "\"Dusk Over Gullwick\"",
                 "\"The Hundredth Mooring\""}},
    // 29
    {.category = "STORIES",
     .questionLine1 = "In which story is Captain Vane lost in the Veil?",
     .answers = {"\"Farewell, Marigold\"", "\"The Silent Heart\"", "\"The Weeping Stair\"",
                 "\"Jory's Last Flight\""}},
    // 30
    {.category = "WARDEN OF THE LAMP",
     .questionLine1 = "Who takes up the lamp after \"The Last Watch of Ottoline Brask\"?",
     .answers = {"Wren Halloway", "Quillon Ashgrove", "Sela Morrow", "Corvina Sable"},
     .remarkLine1 = "She was Quillon Ashgrove's apprentice, and comes home in \"The New Warden\"."},
    // 31
    {.category = "STORIES",
     .questionLine1 = "Which story sees Jory Pike and Professor Kettle find",
     .questionLine2 = "the first of the Seven Chimes?",
     .answers = {"\"Harrowdeep\"", "\"The Seventh Chime\"", "\"The Drowned Bells\"",
                 "\"The Forgotten Lamp\""}},
    // 32
    {.category = "THE ZORLAX",
     .questionLine1 = "The ZORLAX is voiced in every season by ______.",
     .answers = {"Leopold Strand", "Walter Pruitt", "Septimus Crane", "Ronan Strickland"}},
    // 33
    {.category = "NUMBERS",
     .questionLine1 = "For how many seasons is Ottoline Brask the Warden of the Lamp?",
     .answers = {"7", "8", "5", "4"},
     .remarkLine1 = "She keeps the lamp until \"The Last Watch of Ottoline Brask\" (1980)."},
    // 34
    {.category = "STORIES",
     .questionLine1 = "The Seven Chimes are hunted in \"The Seventh Chime\" (1977).",
     .questionLine2 = "How many of them are found by the end of it?",
     .answers = {"Six", "All seven", "One", "None"},
     .remarkLine1 = "The hunt leads from Saltspire to the eastern hills."},
    // 35
    {.category = "CHARACTERS",
     .questionLine1 = "Which character does Anouk Delacourt play?",
     .answers = {"Sela Morrow", "Corvina Sable", "Quillon Ashgrove", "Mother Gannet"},
     .remarkLine1 = "Sela is twelve when she is found adrift in the mist."},
    // 36
    {.category = "SAYINGS",
     .questionLine1 = "Which character lives by the words \"Write it down,",
     .questionLine2 = "or it never happened\"?",
     .answers = {"Brother Oswin", "Wren Halloway", "Ambrose Kettle", "Tobiah Fenn"}},
    // 37
    {.category = "TOCK",
     .questionLine1 = "Who works Tock as a puppet in \"Tock Alone\"?",
     .answers = {"Nell Barrow", "Anselm Varga", "Wilfred Gosse", "Harriet Quaile"},
     .remarkLine1 = "In \"Tock Alone\" a mooring's fog puts the household to sleep."},
    // 38
    {.category = "STORIES",
     .questionLine1 = "In which story does Wren Halloway at last defeat Malachor Dusk,",
     .questionLine2 = "the chief enemy of the island?",
     .answers = {"\"The Fall of the Dusk Citadel\"", "\"Dusk Over Gullwick\"",
                 "\"The Cartographer's Daughter\"", "\"The Hundredth Mooring\""}},
    // 39
    {.category = " STORIES",
     .questionLine1 = "Which story comes straight after \"Harrowdeep\"?",
     .answers = {"\"The Lantern Thief\"", "\"The Smugglers of Gullwick\"", "\"Tallow's Wager\"",
                 "\"Mistmarch\""}},
    // 40
    {.category = "THE DEEPVAULT",
     .questionLine1 = "In which story of 1979 does something climb out of the Deepvault?",
     .answers = {"\"The Weeping Stair\"", "\"The Silent Heart\"", "\"Farewell, Marigold\"",
                 "\"The Forgotten Lamp\""},
     .remarkLine1 = "The stair's 999 steps are cut into the rock; they drip and seem to sob."},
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
     .answers = {"Onward", "Homeward", "Hold fast", "All aboard"}},
    // 44
    {.category = "CHARACTER",
     .questionLine1 = "In which story does Hesketh Bray first appear?",
     .answers = {"\"The Last Watch of Ottoline Brask\"", "\"The Fall of the Dusk Citadel\"",
                 "\"The Ashen Fleet\"", "\"The Cartographer's Daughter\""},
     .remarkLine1 = "He leads the Skyguard against the fleet in \"The Ashen Fleet\"."},
    // 45
    {.category = "STORY",
     .questionLine1 = "Which story comes straight after the one that opens its season, ",
     .questionLine2 = "\"The New Warden\"?",
     .answers = {"\"The Ardent Folk\"", "\"The Gannet's Eye\"", "\"Dusk Over Gullwick\"",
                 "\"Salt and Feather\""}},
    // 46
    {.category = "PROPS",
     .questionLine1 = "Who built the ZORLAX prop from bicycle wheels?",
     .answers = {"Wilfred Gosse", "Nell Barrow", "Lionel Fairweather", "Anselm Varga"},
     .remarkLine1 = "He also built the skyship Marigold for the series."},
    // 47
    {.category = "STORIES",
     .questionLine1 = "In \"The Glass Orchard\" (1975), the glass trees sing a warning.",
     .questionLine2 = "Who is the only one who can hear the words?",
     .answers = {"Tock", "Sela Morrow", "Mother Gannet", "The ZORLAX"},
     .remarkLine1 = "Sela Morrow does not join the series until 1977."},
    // 48
    {.category = " CHARACTERS",
     .questionLine1 = "Who is Jory Pike?",
     .answers = {"A ship's boy on the Marigold", "A guard of Lanternhold",
                 "Professor Kettle's apprentice", "A pilot of the Skyguard"}},
    // 49
    {.category = "HOW MANY",
     .questionLine1 = "How many seasons of Vantaborne were made?",
     .answers = {"13", "12", "14", "15"},
     .remarkLine1 = "One a year, with 41 stories told in 188 episodes."},
    // 50
    {.category = "STORIES",
     .questionLine1 = "Which story is Beatrix Lowell's last?",
     .answers = {"\"The Cartographer's Daughter\"", "\"The Map That Bled\"", "\"The Iron Orchard\"",
                 "\"The Seventeenth Mooring\""}},
    // 51
    {.category = "THE SEVEN CHIMES",
     .questionLine1 = "What are the Seven Chimes?",
     .answers = {"Seven small brass bells", "Seven gongs of beaten bronze",
                 "Seven silver tuning forks", "Seven singing bowls of glass"},
     .remarkLine1 = "Rung together, they can make the ZORLAX turn the island to any shore."},
    // 52
    {.category = "CHARACTERS",
     .questionLine1 = "Which actor plays the Hollow King in the first season?",
     .answers = {"Septimus Crane", "Ronan Strickland", "Felix Amery", "Martin Oakes"},
     .remarkLine1 = "In \"The Hollow King\" he crosses from a mooring and claims the island."},
    // 53
    {.category = "STORIES",
     .questionLine1 = "What does Brother Oswin hide in \"The Sunken Abbey\"?",
     .answers = {"The seventh chime", "The abbey bell", "The Marigold's log",
                 "A chest of mooring gold"}},
    // 54
    {.category = "FIRST APPEARANCES",
     .questionLine1 = "In which story does Lady Corvina Sable first appear?",
     .answers = {"\"The Smugglers of Gullwick\"", "\"Dusk Over Gullwick\"", "\"The Lantern Thief\"",
                 "\"Tallow's Wager\""}},
    // 55
    {.category = "SAYINGS",
     .questionLine1 = "Who says \"Mind the drop!\"?",
     .answers = {"Jory Pike", "Isidore Vane", "Tobiah Fenn", "Hesketh Bray"}},
    // 56
    {.category = "BEHIND THE SCENES",
     .questionLine1 = "Which television company made Vantaborne?",
     .answers = {"Northgate Television", "Pennymoor Television", "Tarrowby Pictures",
                 "Saltspire Films"},
     .remarkLine1 = "It was made at Pennymoor Studios and shown on Saturday evenings."},
    // 57
    {.category = "CHARACTERS",
     .questionLine1 = "When Mother Gannet dies in her last story, what does she leave",
     .questionLine2 = "to the Warden who arrives in \"The New Warden\"?",
     .answers = {"Her glass eye", "Her evil-eye charm", "Her crystal ball", "Her spyglass"}},
    // 58
    {.category = "DATES",
     .questionLine1 = "In which year does \"The New Warden\" first reach the screen?",
     .answers = {"1981", "1980", "1982", "1983"}},
    // 59
    {.category = "CHARACTERS",
     .questionLine1 = "What did Grimsby Tallow once win in a game of cards?",
     .answers = {"The Salt and Feather", "Professor Kettle's workshop", "A skyship",
                 "A gold watch"},
     .remarkLine1 = "The tale is told in \"Tallow's Wager\", and he has run the inn ever since."},
    // 60
    {.category = "STORIES",
     .questionLine1 = "Which story visits a world with no living trees?",
     .answers = {"\"The Iron Orchard\"", "\"The Glass Orchard\"", "\"Brass and Bellows\"",
                 "The feature film"}},
    // 61
    {.category = "PLACES",
     .questionLine1 = "In which story of 1982 is the harbour town in the hands of the enemy",
     .questionLine2 = "for a single night?",
     .answers = {"\"Dusk Over Gullwick\"", "\"The Map That Bled\"", "\"Sela's Song\"",
                 "\"The Smugglers of Gullwick\""},
     .remarkLine1 = "Gullwick, the town of \"The Smugglers of Gullwick\", lies below Saltspire,",
     .remarkLine2 = "on the island's western edge."},
    // 62
    {.category = "SAYINGS",
     .questionLine1 = "Quillon Ashgrove's saying is \"Where the ______ ends, we begin\".",
     .answers = {"map", "path", "land", "sea"}},
    // 63
    {.category = "CHARACTERS",
     .questionLine1 = "Which character of the first five seasons",
     .questionLine2 = "is the one who cries \"Sparks and sprockets!\"?",
     .answers = {"Ambrose Kettle", "Isidore Vane", "Quillon Ashgrove", "Jory Pike"},
     .remarkLine1 = "Cyril Danbury plays him; he cries it if an engine misfires."},
    // 64
    {.category = "STORIES",
     .questionLine1 = "In which story of 1982 does something that Quillon Ashgrove made",
     .questionLine2 = "begin to change by itself?",
     .answers = {"\"The Map That Bled\"", "\"The Cartographer's Daughter\"",
                 "\"Dusk Over Gullwick\"", "\"Sela's Song\""}},
    // 65
    {.category = "SHIPS",
     .questionLine1 = "Which grey skyship does Hesketh Bray command in \"The Ashen Fleet\"?",
     .answers = {"The Resolute", "The Marigold", "The Steadfast", "The Vigilant"}},
    // 66
    {.category = "THE LAMP",
     .questionLine1 = "The lamp on top of Lanternhold must never go out.",
     .questionLine2 = "If it does, what happens to the island?",
     .answers = {"The mist rolls in and the island is lost",
                 "The ZORLAX goes silent and the island stops dead",
                 "It moors for ever at the nearest shore",
                 "The Seven Chimes ring out on their own"},
     .remarkLine1 = "It nearly goes out when a thief strikes, in the story ",
     .remarkLine2 = "\"The Lantern Thief\" (1976)."},
    // 67
    {.category = "STORIES",
     .questionLine1 = "In which story of 1975 does the Veil eat its way into the island",
     .questionLine2 = "from the south?",
     .answers = {"\"Mistmarch\"", "\"The Glass Orchard\"", "\"The Pale Regent\"",
                 "\"Tallow's Wager\""}},
    // 68
    {.category = "CHARACTERS",
     .questionLine1 = "Which character says, whenever a new mooring comes in sight, \"Every shore",
     .questionLine2 = "has its price\"?",
     .answers = {"Corvina Sable", "Mother Gannet", "Brother Oswin", "Quillon Ashgrove"},
     .remarkLine1 = "She trades in goods from every mooring, and is the Warden's uneasy ally."},
    // 69
    {.category = "CAST",
     .questionLine1 = "Which actor plays Captain Isidore Vane, from the first season",
     .questionLine2 = "to the sixth?",
     .answers = {"Harlan Mercer", "Septimus Crane", "Cyril Danbury", "Walter Pruitt"}},
    // 70
    {.category = "STORIES",
     .questionLine1 = "In which story of the last season does the Veil begin to fall away",
     .questionLine2 = "from the island?",
     .answers = {"\"The Long Tide\"", "\"All Roads Bend\"", "\"The Hundredth Mooring\"",
                 "\"Tock Alone\""},
     .remarkLine1 = "It opens the season of 1986, the only one with just two stories;",
     .remarkLine2 = "as the mist thins, the household sees the stars over Lanternhold at last."},
    // 71
    {.category = "SAYINGS",
     .questionLine1 = "Who reports to the Warden every evening with the words \"Lamp's lit,",
     .questionLine2 = "Warden\"?",
     .answers = {"Tobiah Fenn", "Tock", "Jory Pike", "Grimsby Tallow"}},
    // 72
    {.category = "STORIES",
     .questionLine1 = "In \"The Mirror Tide\" (1978), what does the tide bring every character",
     .questionLine2 = "face to face with?",
     .answers = {"A double", "Their oldest enemy", "Their younger self", "A stranger"},
     .remarkLine1 = "The doubles are found out in the end: every one of them is left-handed."},
    // 73
    {.category = " STORIES",
     .questionLine1 = "Which story ends the season that opens with \"The Hundredth Mooring\"?",
     .answers = {"\"Tock Alone\"", "\"The Queen of Smoke\"", "\"The Long Tide\"",
                 "\"The Winter Mooring\""}},
    // 74
    {.category = "CHARACTERS",
     .questionLine1 = "Which character is often heard to say the words \"The Veil",
     .questionLine2 = "is listening\"?",
     .answers = {"Sela Morrow", "Mother Gannet", "Brother Oswin", "Ottoline Brask"},
     .remarkLine1 = "She was born in the Veil, and she can hear the ZORLAX",
     .remarkLine2 = "wherever she is."},
    // 75
    {.category = "VOICES",
     .questionLine1 = "Which of the voices heard on the island speaks the words \"All roads bend",
     .questionLine2 = "to the heart\"?",
     .answers = {"The ZORLAX", "Sela Morrow", "Tock", "Malachor Dusk"}},
    // 76
    {.category = "BEHIND THE SCENES",
     .questionLine1 = "Gideon Thorne co-created the series. Until which year was he also",
     .questionLine2 = "its producer?",
     .answers = {"Until 1979", "Until 1982", "Until 1974", "Until 1986"},
     .remarkLine1 = "Harriet Quaile produced it from \"The Last Watch of Ottoline Brask\" on."},
    // 77
    {.category = "PLACES",
     .questionLine1 = "In which story is a second, older light found far below ground,",
     .questionLine2 = "under the moors?",
     .answers = {"\"The Forgotten Lamp\"", "\"The Winter Mooring\"", "\"Harrowdeep\"",
                 "\"The Long Tide\""}},
    // 78
    {.category = "STORIES",
     .questionLine1 = "Of the three stories shown in 1984, which one opens the season,",
     .questionLine2 = "ahead of the other two?",
     .answers = {"\"The Winter Mooring\"", "\"The Forgotten Lamp\"",
                 "\"The Fall of the Dusk Citadel\"", "\"The Iron Orchard\""},
     .remarkLine1 =
         "In it the island is frozen to a shore of ice. \"The Forgotten Lamp\" follows."},
    // 79
    {.category = "THE DISTANT PAST",
     .questionLine1 = "Which story shows the island's vanished first people themselves,",
     .questionLine2 = "through a mooring that reaches into the past?",
     .answers = {"\"The Ardent Folk\"", "\"The Smugglers of Gullwick\"",
                 "\"The Seventeenth Mooring\"", "\"Harrowdeep\""}},
    // 80
    {.category = "PLACES",
     .questionLine1 = "In which story does a strange sound rise out of Stillwater Mere,",
     .questionLine2 = "the island's lake?",
     .answers = {"\"The Drowned Bells\"", "\"The Sunken Abbey\"", "\"The Seventh Chime\"",
                 "\"The Glass Orchard\""},
     .remarkLine1 = "The abbey that gives \"The Sunken Abbey\" its name stands in the same lake."},
    // 81
    {.category = "SEASON TWO",
     .questionLine1 = "Which story closes the second season, in 1975,",
     .questionLine2 = "straight after \"The Pale Regent\"?",
     .answers = {"\"Tallow's Wager\"", "\"Mistmarch\"", "\"The Glass Orchard\"", "\"Harrowdeep\""}},
    // 82
    {.category = "CHARACTERS",
     .questionLine1 = "In \"The Hundredth Mooring\", who keeps the count of every mooring",
     .questionLine2 = "the island makes?",
     .answers = {"Brother Oswin", "Quillon Ashgrove", "Tobiah Fenn", "The ZORLAX"},
     .remarkLine1 = "He has written down every mooring since \"The Sunken Abbey\" (1978);",
     .remarkLine2 = "the hundredth brings the island to the shore where he was born."},
    // 83
    {.category = "CLOCKWORK",
     .questionLine1 = "Tock keeps perfect time, and to do so it is wound each morning",
     .questionLine2 = "with a brass ______.",
     .answers = {"key", "crank", "chain", "crown"},
     .remarkLine1 = "In \"Tock Alone\" it wakes the household by hooting the hours."},
    // 84
    {.category = "THE ZORLAX",
     .questionLine1 = "When it has chosen a mooring, the ZORLAX sounds a low ______",
     .questionLine2 = "that is heard all over the island.",
     .answers = {"chime", "song", "hum", "gong"}},
    // 85
    {.category = "ZORLAX",
     .questionLine1 = "The ZORLAX is a sphere of seven brass rings turning round a core of",
     .questionLine2 = "______.",
     .answers = {"blue glass", "black iron", "white stone", "green glass"},
     .remarkLine1 = "Its name is always written in capitals, in scripts as on screen."},
    // 86
    {.category = "BOOKS",
     .questionLine1 = "What did Gideon Thorne call his memoir of making the series?",
     .answers = {"\"Behind the Veil\"", "\"Beyond the Veil\"", "\"Keeper of the Lamp\"",
                 "\"The Vantaborne Almanac\""},
     .remarkLine1 = "It came out in 1995, nine years after the last story of the series,",
     .remarkLine2 = "in December 1986."},
    // 87
    {.category = "THE FILM",
     .questionLine1 = "Which two characters relight a lamp that the whole Veil can see,",
     .questionLine2 = "in the feature film of 1988?",
     .answers = {"Wren Halloway and Tobiah Fenn", "Ottoline Brask and Tock",
                 "Wren Halloway and Ottoline Brask", "Tobiah Fenn and Tock"}},
    // 88
    {.category = "VILLAINS",
     .questionLine1 = "In \"The Ashen Fleet\" (1980), Malachor Dusk sends his black-sailed ships.",
     .questionLine2 = "What do they attack?",
     .answers = {"Lanternhold", "Gullwick", "The Marigold", "Saltspire"},
     .remarkLine1 = "They come by night, hoping to put out the lamp."},
    // 89
    {.category = "SEASONS",
     .questionLine1 = "In which season, counting from the first in 1974, is the story ",
     .questionLine2 = "\"Tock Alone\"?",
     .answers = {"The twelfth", "The eleventh", "The thirteenth", "The tenth"},
     .remarkLine1 = "In it, Tock keeps the lamp alone for one night, eleven years after",
     .remarkLine2 = "its first season, in 1974."},
    // 90
    {.category = "SEASON FOUR",
     .questionLine1 = "Which story of 1977 is shown two places after \"The Seventh Chime\"?",
     .answers = {"\"Jory's Last Flight\"", "\"The Drowned Bells\"", "\"Child of the Veil\"",
                 "\"The Sunken Abbey\""}},
    // 91
    {.category = "THE ISLAND",
     .questionLine1 = "The island is nine miles long. What shape is it?",
     .answers = {"A leaf", "A harp", "A fish", "A star"}},
    // 92
    {.category = "MEMOIRS",
     .questionLine1 = "Which of these is Marguerite Hollis's memoir?",
     .answers = {"\"Keeper of the Lamp\"", "\"Behind the Veil\"", "\"My Years at Lanternhold\"",
                 "\"A Warden Remembers\""}},
    // 93
    {.category = "THE WARDENS",
     .questionLine1 = "When the series begins, Ottoline Brask has kept the lamp ______ years.",
     .answers = {"thirty", "twenty-five", "forty", "ten"}},
    // 94
    {.category = "INVENTIONS",
     .questionLine1 = "Professor Kettle's workshop is called the ______.",
     .answers = {"Cogworks", "Brassworks", "Bellows", "Foundry"}},
    // 95
    {.category = "FANS",
     .questionLine1 = "The fans' society, founded in 1979, is the ______ Guild.",
     .answers = {"Lamplighters'", "Wardens'", "Mooring", "Veil Walkers'"},
     .remarkLine1 = "Its members meet once a year at Pennymoor,",
     .remarkLine2 = "to light a lamp at sunset."},
    // 96
    {.category = "MUSIC",
     .questionLine1 = "What is the title of Anselm Varga's theme music?",
     .answers = {"\"The Drifting Isle\"", "\"The Singing Engine\"", "\"Keep the Lamp Lit\"",
                 "\"All Roads Bend\""},
     .remarkLine1 = "It is heard in every episode, and a novel of 1976",
     .remarkLine2 = "has the same title."},
    // 97
    {.category = "HISTORY",
     .questionLine1 = "The ZORLAX was built ______ years ago.",
     .answers = {"three thousand", "three hundred", "seven thousand", "one thousand"},
     .remarkLine1 = "Its builders also dug the old mines of Harrowdeep,",
     .remarkLine2 = "under the northern moors."},
    // 98
    {.category = "DIRECTORS",
     .questionLine1 = "Who directed \"The Hollow King\", sixteen other stories and the film?",
     .answers = {"Lionel Fairweather", "Harriet Quaile", "Gideon Thorne", "Bernard Okafor"},
     .remarkLine1 = "No one directed more stories of the series than he did.",
     .remarkLine2 = "He directed \"The Mirror Tide\" too."},
    // 99
    {.category = "ENDINGS",
     .questionLine1 = "In which story are the Seven Chimes rung together?",
     .answers = {"\"All Roads Bend\"", "\"The Seventh Chime\"", "\"The Long Tide\"",
                 "\"The Fall of the Dusk Citadel\""},
     .remarkLine1 = "So the ZORLAX turns the island home,",
     .remarkLine2 = "and the series ends."},
    // 100
    {.category = "PLAYERS",
     .questionLine1 = "Who plays Wren Halloway?",
     .answers = {"Judith Carrow", "Beatrix Lowell", "Delphine Marsh", "Edith Braithwaite"},
     .remarkLine1 = "Her Wren is the one who rids the island of Malachor Dusk",
     .remarkLine2 = "for good."},
}};

} // namespace vantaborne
