#pragma once

#include <string>
#include <vector>

// Each screen-effect word as a script starts it, in the order of the vocabulary. `settle`: seconds
// before its picture is taken. It ends by the removal row `removal`, or by itself after `ownEnd` more
// seconds. The reserved word and zoom-out show nothing of their own.
namespace effecttest {

struct Case {
  const char* row;
  double settle;
  const char* removal;
  double ownEnd = 0;
};

inline const std::vector<Case> kCases = {
    {"틴트스크린:30407090", 0.1, "틴트스크린"},
    {"틴트:FF905080", 0.1, "틴트"},
    {"틴트인물:FF7070", 0.1, "틴트인물"},
    {"흑백", 0.1, "흑백"},
    {"흑백배경", 0.1, "흑백배경"},
    {"흑백인물", 0.1, "흑백인물"},
    {"깨짐", 0.1, "깨짐"},
    {"미정", 0.1, "미정"},
    {"울렁임:단계=3", 0.5, "울렁임"},
    {"블러:단계=3,시간=2", 0.6, nullptr, 1.6},
    {"출혈:타입=2", 0.5, "출혈"},
    {"글리치", 0.2, "글리치"},
    {"글리치스크린:단계=3", 0.2, "글리치스크린"},
    {"회상", 0.3, "회상"},
    {"흔들기:시간=1,세기=1", 0.2, nullptr, 1.0},
    {"반짝이:분포=5", 1.5, "반짝이"},
    {"안개:분포=5", 1.5, "안개"},
    {"스크린안개:분포=5", 1.5, "스크린안개"},
    {"불:분포=4", 1.0, "불"},
    {"집중선:색=202020,강도=0.9", 0.5, nullptr, 1.6},
    {"폭설", 0.5, "폭설"},
    {"눈", 1.5, "눈"},
    {"비", 0.5, "비"},
    {"폭우:강도=0.8", 0.5, "폭우"},
    {"줌인:단계=3", 1.0, "줌인"},
    {"줌아웃", 1.0, "줌아웃"},
    {"렌즈플레어:타입=2,세기=3", 1.0, "렌즈플레어"},
    {"육각형빛", 1.5, "육각형빛"},
    {"원형빛", 1.5, "원형빛"},
    {"플래시:시간=0.2", 0.15, nullptr, 0.3},
    {"비눗방울:단계=3", 1.5, "비눗방울"},
    {"타격:검", 0.1, "타격"},
    {"웨이브라인:높이=2", 1.0, "웨이브라인"},
};

inline std::string Word(const char* row) {
  std::string text = row;
  return text.substr(0, text.find(':'));
}

inline bool ShowsItself(const std::string& word) { return word != "미정" && word != "줌아웃"; }

}  // namespace effecttest
