#pragma once
// A person as the input screen hands them over for the save before a
// calculation on `day`, with a weight and a history memo that tell whose
// rows are whose. For the register tests and the register benchmark.
#include <string>

#include "engine/requirement_record.h"

namespace santei::testing {

inline TShoyouryuM DaySaveRecord(const std::string& name, float weight, const std::string& memo, double day) {
    TShoyouryuM r;
    r.Knj.Name = name;
    r.Knj.Yomi = "ﾃｽﾄ";
    r.Knj.Sex = 1;
    r.Knj.Tosi = 40;
    r.Knj.Kyoudo = 1;
    r.Knj.Sinchou = 160;
    r.Knj.Taijyu = weight;
    r.Knj.SanteiDate = day;
    r.Sg.Hkday = day;
    r.Sg.Haibun = {30, 35, 30, 5};
    r.Sg.ByouKoz[0].memo = memo;
    return r;
}

}  // namespace santei::testing
