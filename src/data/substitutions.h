/*
 * Ordered find-and-replace tables turn the model names and file paths in a text into those of
 * another country or era, and apply_substitutions runs one table over the text. It takes the text
 * by value, rewrites it row by row and returns it, so the result of one table can be passed on as
 * the input of the next. That makes the order of tables as significant as the order of rows:
 * whichever runs first consumes the names both could match. The tables are compile-time constants
 * that a call only reads, through a span.
 */
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace missiongen {

// One row of a substitution table: every `find` becomes `replace`. Row order matters:
// a later row sees the text as the rows before it left it.
struct Substitution {
  // Matched byte for byte, case included, anywhere in the text, so a short string also hits inside
  // longer names. A specific row must therefore precede a general one: in
  // VEHICLES_GREAT_BRITAIN_WW1, row 14 turns "\vehicles\zis\zis5-72k.mgm" into
  // "\vehicles\thornyjtype\thorny13pdr-aa.mgm", but if row 24 ran first it would leave
  // "\vehicles\leyland3tonraf\leyland3tonraf-72k.mgm". A closing dot limits the match to a whole
  // name, as "static_zis." does not hit "static_zis_fuel.". Raw literals keep each backslash a
  // single character. A row whose find text is empty is skipped.
  std::string_view find;
  // May be shorter than, as long as or longer than the find text, or empty to delete it. With
  // "\61k" to "\m1a1gun-aa", "\artillery\61k\61k.mgm" has two hits and grows by 2 * (11 - 4) = 14
  // bytes. A row's hits are collected before any is replaced, so its own output is not searched
  // again by that row, but later rows do see it, including matches that straddle the replacement
  // and the text beside it. Both members are views: the characters behind them must outlive the
  // row, which string literals do.
  std::string_view replace;
};

// Static objects of the allied side flying for 102 or 103.
inline constexpr auto BLOCKS_US_WW2 = std::to_array<Substitution>({
    {R"(static_pe2)", R"(static_b25d)"},  // 1
    {R"(static_il2)", R"(static_a20b)"},  // 2: the game's A-20 static
    {R"(static_gazaa.)", R"(static_gmc-cckw.)"},  // 3
    {R"(static_gaz-m.)", R"(static_willysmb.)"},  // 4
    {R"(static_zis.)", R"(static_gmc-cckw.)"},  // 5
    {R"(static_zis_fuel.)", R"(static_gmc-cckw-fuel.)"},  // 6
    {R"(static_lagg3.)", R"(static_spitfiremkixe.)"},  // 7
});

// Static objects of the allied side flying for 301 or 302.
inline constexpr auto BLOCKS_GREAT_BRITAIN_WW1 = std::to_array<Substitution>({
    {R"(\blocks\static_gazaa.)", R"(\buildings\tentcart.)"},  // 1
    {R"(\Blocks\static_gazaa.)", R"(\Blocks\tentcart.)"},  // 2
    {R"(\blocks\static_zis.)", R"(\buildings\tentcart.)"},  // 3
    {R"(\Blocks\static_zis.)", R"(\Blocks\tentcart.)"},  // 4
    {R"(\blocks\static_zis_fuel.)", R"(\buildings\tentcart.)"},  // 5
    {R"(\Blocks\static_zis_fuel.)", R"(\Blocks\tentcart.)"},  // 6
    {R"(static_zis.)", R"(tentcart.)"},  // 7
    {R"(static_zis_fuel.)", R"(tentcart.)"},  // 8
    {R"(static_gaz-m.)", R"(art_position_amb1.)"},  // 9
    {R"(static_lagg3.)", R"(art_position_amb1.)"},  // 10
    {R"(\blocks\arf_tower_2.)", R"(\buildings\millitarytower1.)"},  // 11
    {R"(static_pe2)", R"(af_hangartent1)"},  // 12: a first-war field's tent hangar
    {R"(static_il2)", R"(af_hangartent1)"},  // 13
});

// Static objects of the axis side flying for 401.
inline constexpr auto BLOCKS_GERMANY_WW1 = std::to_array<Substitution>({
    {R"(\blocks\static_ford-g917.)", R"(\buildings\tentcart.)"},  // 1
    {R"(\Blocks\static_ford-g917.)", R"(\Blocks\tentcart.)"},  // 2
    {R"(\blocks\static_opel.)", R"(\buildings\tentcart.)"},  // 3
    {R"(\Blocks\static_opel.)", R"(\Blocks\tentcart.)"},  // 4
    {R"(\blocks\static_opel_fuel.)", R"(\buildings\tentcart.)"},  // 5
    {R"(\Blocks\static_opel_fuel.)", R"(\Blocks\tentcart.)"},  // 6
    {R"(static_horch830.)", R"(art_position_amb1.)"},  // 7
    {R"(static_bf109.)", R"(art_position_amb1.)"},  // 8
    {R"(\blocks\arf_tower_2.)", R"(\buildings\millitarytower1.)"},  // 9
    {R"(static_he111)", R"(af_hangartent1)"},  // 10: a first-war field's tent hangar
    {R"(static_ju87)", R"(af_hangartent1)"},  // 11
});

// Vehicles, guns and ships of the United States; applied right after BLOCKS_US_WW2. The
// 72-K guns are left to rows 13 and 14 (a row replacing "\72k" with itself stood first).
inline constexpr auto VEHICLES_US_WW2 = std::to_array<Substitution>({
    {R"(\61k)", R"(\m1a1gun-aa)"},  // 1
    {R"(\52k)", R"(\m1a1gun-aa)"},  // 2
    {R"(\vehicles\bm13)", R"(\vehicles\m1gun)"},  // 3
    {R"(\vehicles\zis\bm13)", R"(\artillery\m1gun\m1gun)"},  // 4
    {R"(\vehicles\dshk-aa.txt)", R"(\vehicles\m2mg-aa.txt)"},  // 5
    {R"(\artillery\dshk-aa\dshk-aa.mgm)", R"(\artillery\m2mg\m2mg-aa.mgm)"},  // 6
    {R"(\vehicles\dshk.txt)", R"(\vehicles\m2mg.txt)"},  // 7
    {R"(\artillery\dshk\dshk.mgm)", R"(\artillery\m2mg\m2mg.mgm)"},  // 8
    {R"(\m30)", R"(\m1gun)"},  // 9
    {R"(\artillery\maksim4-aa)", R"(\vehicles\m2mg-aa)"},  // 10
    {R"(\artillery\maksim4-aa\maksim4-aa)", R"(\artillery\m2mg\m2mg-aa)"},  // 11
    {R"(\vehicles\72k.txt)", R"(\vehicles\m16.txt)"},  // 12
    {R"(\artillery\72k\72k.mgm)", R"(\vehicles\m16\m16.mgm)"},  // 13
    {R"(\vehicles\zis5-72k.txt)", R"(\vehicles\m16.txt)"},  // 14
    {R"(\vehicles\zis\zis5-72k.mgm)", R"(\vehicles\m16\m16.mgm)"},  // 15
    {R"(\searchlightsu)", R"(\searchlightus)"},  // 16
    {R"(\ba64)", R"(\m16)"},  // 17
    {R"(\vehicles\gaz-m)", R"(\vehicles\willysmb)"},  // 18
    {R"(\vehicles\gaz\gaz-m)", R"(\vehicles\willys\willysmb)"},  // 19
    {R"(\vehicles\gaz-aa.txt)", R"(\vehicles\gmc-cckw.txt)"},  // 20
    {R"(\vehicles\gaz\gaz-aa.mgm)", R"(\vehicles\gmc-cckw\gmc-cckw.mgm)"},  // 21
    {R"(\vehicles\zis5.txt)", R"(\vehicles\gmc-cckw.txt)"},  // 22
    {R"(\vehicles\zis\zis5.mgm)", R"(\vehicles\gmc-cckw\gmc-cckw.mgm)"},  // 23
    {R"(\vehicles\gaz-aa-m4-aa)", R"(\vehicles\m16)"},  // 24
    {R"(\vehicles\gaz\gaz-aa-m4-aa)", R"(\vehicles\m16\m16)"},  // 25
    {R"(\rivergunshipa)", R"(\penichegb)"},  // 26
    {R"(\t34-76stz-41)", R"(\m4a3)"},  // 27
    {R"(\t70)", R"(\m4a2)"},  // 28
});

// Vehicles and guns of Great Britain where they differ from the United States' (data/game:
// the models the game gives Britain); applied right after BLOCKS_US_WW2, before
// VEHICLES_US_WW2, whose rows then find nothing of what these replaced.
inline constexpr auto VEHICLES_GREAT_BRITAIN_WW2 = std::to_array<Substitution>({
    {R"(\vehicles\61k.txt)", R"(\vehicles\qf37in.txt)"},  // 1: 3.7-inch anti-aircraft gun
    {R"(\artillery\61k\61k.mgm)", R"(\artillery\qf37in\qf37in.mgm)"},  // 2
    {R"(\vehicles\52k.txt)", R"(\vehicles\qf37in.txt)"},  // 3
    {R"(\artillery\52k\52k.mgm)", R"(\artillery\qf37in\qf37in.mgm)"},  // 4
    {R"(\vehicles\72k.txt)", R"(\vehicles\boforsl60.txt)"},  // 5: Bofors 40 mm
    {R"(\artillery\72k\72k.mgm)", R"(\artillery\boforsl60\boforsl60.mgm)"},  // 6
    {R"(\vehicles\dshk-aa.txt)", R"(\vehicles\brenmki-aa.txt)"},  // 7: Bren gun
    {R"(\artillery\dshk-aa\dshk-aa.mgm)", R"(\artillery\brenmki\brenmki-aa.mgm)"},  // 8
    {R"(\vehicles\dshk.txt)", R"(\vehicles\brenmki.txt)"},  // 9
    {R"(\artillery\dshk\dshk.mgm)", R"(\artillery\brenmki\brenmki.mgm)"},  // 10
    {R"(\vehicles\maksim4-aa.txt)", R"(\vehicles\brenmki-aa.txt)"},  // 11
    {R"(\artillery\maksim4-aa\maksim4-aa.mgm)", R"(\artillery\brenmki\brenmki-aa.mgm)"},  // 12
    {R"(\vehicles\m30.txt)", R"(\vehicles\bl55in.txt)"},  // 13: 5.5-inch gun
    {R"(\artillery\m30\m30.mgm)", R"(\artillery\bl55in\bl55in.mgm)"},  // 14
    {R"(\vehicles\bm13.txt)", R"(\vehicles\bl55in.txt)"},  // 15
    {R"(\vehicles\zis\bm13.mgm)", R"(\artillery\bl55in\bl55in.mgm)"},  // 16
    {R"(\vehicles\zis5-72k.txt)", R"(\vehicles\morrisc9b.txt)"},  // 17: Morris C9/B Bofors tractor
    {R"(\vehicles\zis\zis5-72k.mgm)", R"(\vehicles\morrisc9b\morrisc9b.mgm)"},  // 18
    {R"(\vehicles\gaz-aa-m4-aa.txt)", R"(\vehicles\morrisc9b.txt)"},  // 19
    {R"(\vehicles\gaz\gaz-aa-m4-aa.mgm)", R"(\vehicles\morrisc9b\morrisc9b.mgm)"},  // 20
    {R"(\searchlightsu)", R"(\searchlightuk)"},  // 21
    {R"(\vehicles\ba64.txt)", R"(\vehicles\humbermkiv.txt)"},  // 22: Humber armoured car
    {R"(\vehicles\ba64\ba64.mgm)", R"(\vehicles\humbermkiv\humbermkiv.mgm)"},  // 23
    {R"(\vehicles\gaz-aa.txt)", R"(\vehicles\bedfordqld.txt)"},  // 24: Bedford QL lorry
    {R"(\vehicles\gaz\gaz-aa.mgm)", R"(\vehicles\bedfordqld\bedfordqld.mgm)"},  // 25
    {R"(\vehicles\zis5.txt)", R"(\vehicles\bedfordqld.txt)"},  // 26
    {R"(\vehicles\zis\zis5.mgm)", R"(\vehicles\bedfordqld\bedfordqld.mgm)"},  // 27
    {R"(\vehicles\t70.txt)", R"(\vehicles\m4a3.txt)"},  // 28: the M4A2 is the United States' and Russia's
    {R"(\vehicles\t70\t70.mgm)", R"(\vehicles\m4a3\m4a3.mgm)"},  // 29
});

// Tanks of France in the first war; applied before VEHICLES_GREAT_BRITAIN_WW1, whose Mark V
// rows then find nothing.
inline constexpr auto VEHICLES_FRANCE_WW1 = std::to_array<Substitution>({
    {R"(\vehicles\t34-76stz-41.txt)", R"(\vehicles\renaultft.txt)"},  // 1: Renault FT
    {R"(\vehicles\t34-76stz-41\t34-76stz-41)", R"(\vehicles\renaultft\renaultft)"},  // 2
});

// Balloons of the second war: the templates' observation balloons are first-war models.
// Applied in every mission outside the first-war theatre.
inline constexpr auto BALLOONS_WW2 = std::to_array<Substitution>({
    {R"(\Balloons\caquot.txt)", R"(\Balloons\m1-vla.txt)"},  // 1
    {R"(\balloons\caquot\caquot.mgm)", R"(\balloons\m1-vla\m1-vla.mgm)"},  // 2
    {R"(\Balloons\drachen.txt)", R"(\Balloons\m1-vla.txt)"},  // 3
    {R"(\balloons\drachen\drachen.mgm)", R"(\balloons\m1-vla\m1-vla.mgm)"},  // 4
    {R"(\Balloons\parseval.txt)", R"(\Balloons\m1-vla.txt)"},  // 5
    {R"(\balloons\parseval\parseval.mgm)", R"(\balloons\m1-vla\m1-vla.mgm)"},  // 6
});

// Vehicles, guns and ships; applied right after BLOCKS_GREAT_BRITAIN_WW1.
inline constexpr auto VEHICLES_GREAT_BRITAIN_WW1 = std::to_array<Substitution>({
    {R"(\vehicles\52k.txt)", R"(\vehicles\qf13pdr6cwt.txt)"},  // 1
    {R"(\artillery\52k\52k)", R"(\artillery\qf13pdr6cwt\qf13pdr6cwt)"},  // 2
    {R"(\vehicles\72k.txt)", R"(\vehicles\hotchkissmle14-aa.txt)"},  // 3
    {R"(\artillery\72k\72k)", R"(\artillery\hotchkissmle14\hotchkissmle14-aa)"},  // 4
    {R"(\vehicles\dshk-aa.txt)", R"(\vehicles\hotchkissmle14-aa.txt)"},  // 5
    {R"(\artillery\dshk-aa\dshk-aa.)", R"(\artillery\hotchkissmle14\hotchkissmle14-aa.)"},  // 6
    {R"(\vehicles\dshk.txt)", R"(\vehicles\hotchkissmle14.txt)"},  // 7
    {R"(\artillery\dshk\dshk.)", R"(\artillery\hotchkissmle14\hotchkissmle14.)"},  // 8
    {R"(\vehicles\61k.txt)", R"(\vehicles\qf13pdr6cwt.txt)"},  // 9
    {R"(\artillery\61k\61k)", R"(\artillery\qf13pdr6cwt\qf13pdr6cwt)"},  // 10
    {R"(\vehicles\maksim4-aa.txt)", R"(\vehicles\hotchkissmle14-aa.txt)"},  // 11
    {R"(\artillery\maksim4-aa\maksim4-aa)", R"(\artillery\hotchkissmle14\hotchkissmle14-aa)"},  // 12
    {R"(\vehicles\zis5-72k.txt)", R"(\vehicles\thorny13pdr-aa.txt)"},  // 13
    {R"(\vehicles\zis\zis5-72k)", R"(\vehicles\thornyjtype\thorny13pdr-aa)"},  // 14
    {R"(\vehicles\m30.txt)", R"(\vehicles\qf45in.txt)"},  // 15
    {R"(\artillery\m30\m30)", R"(\artillery\qf45in\qf45in)"},  // 16
    {R"(\vehicles\bm13.txt)", R"(\vehicles\qf45in.txt)"},  // 17
    {R"(\vehicles\zis\bm13)", R"(\artillery\qf45in\qf45in)"},  // 18
    {R"(\vehicles\gaz-m.txt)", R"(\vehicles\crossleyt5.txt)"},  // 19
    {R"(\vehicles\gaz\gaz-m)", R"(\vehicles\crossleyt5\crossleyt5)"},  // 20
    {R"(\vehicles\gaz-aa.txt)", R"(\vehicles\leyland3tonraf.txt)"},  // 21
    {R"(\vehicles\gaz\gaz-aa)", R"(\vehicles\leyland3tonraf\leyland3tonraf)"},  // 22
    {R"(\vehicles\zis5.txt)", R"(\vehicles\leyland3tonraf.txt)"},  // 23
    {R"(\vehicles\zis\zis5)", R"(\vehicles\leyland3tonraf\leyland3tonraf)"},  // 24
    {R"(\vehicles\ba64.txt)", R"(\vehicles\leyland3tonraf.txt)"},  // 25
    {R"(\vehicles\ba64\ba64)", R"(\vehicles\leyland3tonraf\leyland3tonraf)"},  // 26
    {R"(\vehicles\t34-76stz-41.txt)", R"(\vehicles\mk5m.txt)"},  // 27
    {R"(\vehicles\t34-76stz-41\t34-76stz-41)", R"(\vehicles\mk5m\mk5m)"},  // 28
    {R"(\Ships\rivergunshipa)", R"(\Ships\penichea)"},  // 29
    {R"(\ships\rivergunshipa\rivergunshipa)", R"(\ships\penichea\penichea)"},  // 30
    {R"(\1124)", R"(\penichegb)"},  // 31
    {R"(\searchlightsu)", R"(\searchlightww1gb)"},  // 32
});

// Vehicles, guns and ships; applied right after BLOCKS_GERMANY_WW1.
inline constexpr auto VEHICLES_GERMANY_WW1 = std::to_array<Substitution>({
    {R"(\vehicles\flak37.txt)", R"(\vehicles\flak77cml27.txt)"},  // 1
    {R"(\artillery\flak37\flak37)", R"(\artillery\flak77cml27\flak77cml27)"},  // 2
    {R"(\vehicles\flak38.txt)", R"(\vehicles\mg08-aa.txt)"},  // 3
    {R"(\artillery\flak38\flak38)", R"(\artillery\mg08\mg08-aa)"},  // 4
    {R"(\vehicles\mg34-aa.txt)", R"(\vehicles\mg08-aa.txt)"},  // 5
    {R"(\artillery\mg34-aa\mg34-aa)", R"(\artillery\mg08\mg08-aa)"},  // 6
    {R"(\vehicles\mg34.txt)", R"(\vehicles\mg08.txt)"},  // 7
    {R"(\artillery\mg34\mg34.)", R"(\artillery\mg08\mg08.)"},  // 8
    {R"(\vehicles\flak36.txt)", R"(\vehicles\flak77cml27.txt)"},  // 9
    {R"(\artillery\flak36\flak36)", R"(\artillery\flak77cml27\flak77cml27)"},  // 10
    {R"(\vehicles\sdkfz10-flak38.txt)", R"(\vehicles\daimlerflak77-aa.txt)"},  // 11
    {R"(\vehicles\sdkfz10-flak38\sdkfz10-flak38.mgm)", R"(\vehicles\daimlerm1914\daimlerflak77-aa.mgm)"},  // 12
    {R"(\vehicles\lefh18.txt)", R"(\vehicles\sfh13.txt)"},  // 13
    {R"(\artillery\lefh18\lefh18)", R"(\artillery\sfh13\sfh13)"},  // 14
    {R"(\vehicles\sdkfz251-szf.txt)", R"(\vehicles\sfh13.txt)"},  // 15
    {R"(\vehicles\sdkfz251\sdkfz251-szf)", R"(\artillery\sfh13\sfh13)"},  // 16
    {R"(\vehicles\horch830.txt)", R"(\vehicles\mercedeskw22.txt)"},  // 17
    {R"(\vehicles\horch\horch830)", R"(\vehicles\mercedeskw22\mercedeskw22)"},  // 18
    {R"(\vehicles\ford-g917.txt)", R"(\vehicles\benzlkw.txt)"},  // 19
    {R"(\vehicles\ford\ford-g917)", R"(\vehicles\benzlkw\benzlkw)"},  // 20
    {R"(\vehicles\opel-blitz.txt)", R"(\vehicles\benzlkw.txt)"},  // 21
    {R"(\vehicles\opel\opel-blitz)", R"(\vehicles\benzlkw\benzlkw)"},  // 22
    {R"(\vehicles\sdkfz251-1c.txt)", R"(\vehicles\benzlkw.txt)"},  // 23
    {R"(\vehicles\sdkfz251\sdkfz251-1c)", R"(\vehicles\benzlkw\benzlkw)"},  // 24
    {R"(\vehicles\pziii-l.txt)", R"(\vehicles\a7v.txt)"},  // 25
    {R"(\vehicles\pziii-l\pziii-l)", R"(\vehicles\a7v\a7v)"},  // 26
    {R"(\vehicles\stug40l43.txt)", R"(\vehicles\a7v.txt)"},  // 27
    {R"(\vehicles\stug40l43\stug40l43)", R"(\vehicles\a7v\a7v)"},  // 28
    {R"(\vehicles\marderiii-h.txt)", R"(\vehicles\a7v.txt)"},  // 29
    {R"(\vehicles\pz38t\marderiii-h)", R"(\vehicles\a7v\a7v)"},  // 30
    {R"(\Ships\landboata)", R"(\Ships\penicheb)"},  // 31
    {R"(\ships\landboata\landboata)", R"(\ships\penicheb\penicheb)"},  // 32
    {R"(\torpboats38)", R"(\penicheger)"},  // 33
    {R"(\searchlightger)", R"(\searchlightww1ger)"},  // 34
});

// `text` with the rows of `table` applied in order, each replacing every occurrence of
// its find text left to right without overlap, in the text as the earlier rows left it.
[[nodiscard]] std::string apply_substitutions(std::string text, std::span<const Substitution> table);

}  // namespace missiongen
