#include "cli/HelpText.h"

#include "ProgramInfo.h"

QString rollProgramVersion()
{
    return ProgramInfo::Version.toString();
}

QString rollHelpText()
{
    return QStringLiteral(R"(Usage: tavix-roll [OPTION]... NOTATION...
       tavix-roll [OPTION]... --setting KEY=VALUE,...
       tavix-roll [OPTION]... --button K [--page NAME]
       tavix-roll [--json] [--lines] < EXPRESSIONS
Roll dice with the Tavix Dice engine and print each result with its details, the way the
dice bar's rolls log shows them: 11 (4,  1,  6). Several notations, settings and buttons
are rolled in turn, in the order given. A notation may add several groups and numbers:
1d20+1d6+3 gives 12 ([7] + [2] + 3). With nothing to roll and a standard input that is not
a terminal, each line of the input is an expression, answered at once with one line.

Options:
  -n, --count N          roll each one N times (1 to 1000000)
  -s, --setting LIST     roll a setting given by the settings store's key names, such as
                         NumDice=3,DieType=0,DieSize=6,DieParam=1,DieAdder=0,TotalAdder=0,
                         TotalMultiplier=1,SortType=0 (keys in any order; a missing key
                         takes the value of a new button; write a comma in a Label as \,)
  -b, --button K         roll button K (1 to 8) of a page of your settings store; the store
                         is only read, never written
  -p, --page NAME        the page of --button (default: the page the dice bar last showed)
  -j, --json             print one JSON object per roll: notation, setting, result and
                         details, with the total, the refusal and the dice as typed values
  -l, --lines            read one expression per line of standard input and answer each at
                         once; a line that does not read gets "error: ..." (with --json,
                         {"error": ..., "position": N}) and the next line is read
  -o, --odds             print the odds of every result instead of rolling: exact where
                         they can be worked out, otherwise estimated from a million rolls
  -c, --csv              with --odds: print them as CSV (result, probability, at least,
                         at most); with --json, one JSON object per setting
  -t, --max-time SECONDS with --odds: give each setting's odds at most this long (above 0,
                         at most 86400, such as 2 or 0.5): the exact odds if they come in
                         time, else the best estimate by then, with a note on standard error
  -h, --help             show this help and exit
  -V, --version          show the version and exit

Notation (letters in any case, blanks anywhere between the parts):
  3d6  d20  d%           dice: number (default 1), "d", size ("%" is 100)
  3(d6+2)                an adder on each die
  3d6+2  3d6-1  3d6*2    multiplier and adder on the total (multiplier first)
  4d6kh3  4d6k3          keep the highest 3 (Total Highest); 4d6 highest 3
  2d20kl1                keep the lowest (Total Lowest); 2d20 lowest 1
  3d6!  d%!              exploding upwards (Open-High, rerolling d% on 96-100)
  5d10>=8  5d10>7        count the dice showing 8 or more (Count Over)
  5d10<=2  5d10<3        count the dice showing 2 or less (Count Under)
  4dF                    FUDGE dice
  d20/d6                 Divided dice
  d% open-ended  d% high-open-ended(3)  d% low-open-ended  2d10 digit dice
  3d6 count under 3  3d6 total over 5  3d6 averaging dice  d6 series under 3
  FUDGE 4d6 dice  Ars Magica stress (2 botch)  Ars Magica quality  Champions killing
  Champions stunning (2 sides)  Exalted (7)  Exalted 5d6:4  WEG Wild (4) (drop)
  WEG Wild 4d8 (low)     every label the dice settings dialog's "Automatic" button writes
  3d6:0  4d6:2 averaging dice
                         a parameter after the dice, where the die type's words leave it out
  1d20+1d6+3  d20-d4     several groups and numbers added and subtracted; --json lists
                         each group's fields under "groups" and the total as a number
  1d20+5 # attack        a label after "#"
  sa  sd  sorted ascending  sorted descending  unsorted
                         the order in which the dice are listed

Exit status:
  0  every roll gave a result
  1  some roll gave none (an overflow or a setting the engine cannot roll); it is printed
  2  a usage error or a notation that does not read; nothing is rolled (with the
     lines read from standard input: some line did not read)

The settings store is $XDG_CONFIG_HOME/Tavix Dice/Tavix Dice.conf (~/.config by default).
See tavix-roll(1) for more.
)");
}
