/*
 * Holds the fixed text pairs that turn object paths of one side into those of another, plus the
 * one function that applies them. Each of the three cases has two tables, one for static blocks
 * and one for vehicles, guns and ships, and the caller passes the blocks table first, feeding the
 * result into the second call. The tables are compile-time constants with no shared state, so the
 * only thing carried from row to row and from table to table is the text itself. Because of that,
 * inserting or moving a row can change what the rows after it still find.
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
  // Matched as plain text, so a closing dot marks the end of a name: `static_zis.` leaves
  // `static_zis_fuel.` for its own row, while `static_pe2` without a dot also matches longer names
  // and keeps their endings. Put a longer, folder-bound text before the short one it contains. In
  // BLOCKS_GREAT_BRITAIN_WW1, row 3 turns `\blocks\static_zis.` into `\buildings\tentcart.`; if
  // row 7, `static_zis.`, ran first, the text would be `\blocks\tentcart.` and row 3 would find
  // nothing. Letter case counts too, which is why `\blocks\` and `\Blocks\` have separate rows
  // with different results.
  std::string_view find;
  // May be longer or shorter than `find`, so offsets into the text do not survive a row. With
  // VEHICLES_US_WW2 row 2, `\artillery\61k\61k.mgm` changes in both places and becomes
  // `\artillery\m1a1gun-aa\m1a1gun-aa.mgm`. Several rows may share one result, as gaz-aa and zis5
  // do, so a change cannot be reversed. Where a .txt path and an .mgm path have separate rows,
  // edit both, or the two will name different vehicles. Both members only view their characters:
  // the tables point at literals, which live as long as the program, and a row built from a
  // temporary string would dangle. Raw literals keep `\72k` from being read as an octal escape.
  std::string_view replace;
};

// Static objects of the allied side flying for 102 or 103.
inline constexpr auto BLOCKS_US_WW2 = std::to_array<Substitution>({
    {R"(static_pe2)", R"(static_b25d)"},  // 1
    {R"(static_il2)", R"(static_a20raf)"},  // 2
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
    {R"(static_pe2)", R"(static_u2vs)"},  // 12
    {R"(static_il2)", R"(static_u2vs)"},  // 13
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
    {R"(static_he111)", R"(static_u2vs)"},  // 10
    {R"(static_ju87)", R"(static_u2vs)"},  // 11
});

// Vehicles, guns and ships; applied right after BLOCKS_US_WW2.
inline constexpr auto VEHICLES_US_WW2 = std::to_array<Substitution>({
    {R"(\72k)", R"(\72k)"},  // 1
    {R"(\61k)", R"(\m1a1gun-aa)"},  // 2
    {R"(\52k)", R"(\m1a1gun-aa)"},  // 3
    {R"(\vehicles\bm13)", R"(\vehicles\m1gun)"},  // 4
    {R"(\vehicles\zis\bm13)", R"(\artillery\m1gun\m1gun)"},  // 5
    {R"(\vehicles\dshk-aa.txt)", R"(\vehicles\m2mg-aa.txt)"},  // 6
    {R"(\artillery\dshk-aa\dshk-aa.mgm)", R"(\artillery\m2mg\m2mg-aa.mgm)"},  // 7
    {R"(\vehicles\dshk.txt)", R"(\vehicles\m2mg.txt)"},  // 8
    {R"(\artillery\dshk\dshk.mgm)", R"(\artillery\m2mg\m2mg.mgm)"},  // 9
    {R"(\m30)", R"(\m1gun)"},  // 10
    {R"(\artillery\maksim4-aa)", R"(\vehicles\m2mg-aa)"},  // 11
    {R"(\artillery\maksim4-aa\maksim4-aa)", R"(\artillery\m2mg\m2mg-aa)"},  // 12
    {R"(\vehicles\72k.txt)", R"(\vehicles\m16.txt)"},  // 13
    {R"(\artillery\72k\72k.mgm)", R"(\vehicles\m16\m16.mgm)"},  // 14
    {R"(\vehicles\zis5-72k.txt)", R"(\vehicles\m16.txt)"},  // 15
    {R"(\vehicles\zis\zis5-72k.mgm)", R"(\vehicles\m16\m16.mgm)"},  // 16
    {R"(\searchlightsu)", R"(\searchlightus)"},  // 17
    {R"(\ba64)", R"(\m16)"},  // 18
    {R"(\vehicles\gaz-m)", R"(\vehicles\willysmb)"},  // 19
    {R"(\vehicles\gaz\gaz-m)", R"(\vehicles\willys\willysmb)"},  // 20
    {R"(\vehicles\gaz-aa.txt)", R"(\vehicles\gmc-cckw.txt)"},  // 21
    {R"(\vehicles\gaz\gaz-aa.mgm)", R"(\vehicles\gmc-cckw\gmc-cckw.mgm)"},  // 22
    {R"(\vehicles\zis5.txt)", R"(\vehicles\gmc-cckw.txt)"},  // 23
    {R"(\vehicles\zis\zis5.mgm)", R"(\vehicles\gmc-cckw\gmc-cckw.mgm)"},  // 24
    {R"(\vehicles\gaz-aa-m4-aa)", R"(\vehicles\m16)"},  // 25
    {R"(\vehicles\gaz\gaz-aa-m4-aa)", R"(\vehicles\m16\m16)"},  // 26
    {R"(\rivergunshipa)", R"(\penichegb)"},  // 27
    {R"(\t34-76stz-41)", R"(\m4a3)"},  // 28
    {R"(\t70)", R"(\m4a2)"},  // 29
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
