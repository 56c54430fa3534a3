#include "scenes/Words.h"

#include <array>
#include <map>

namespace Vorlane::words {
namespace {

// Languages in this order: KO, EN, JA, ES, MS, RU, AR.
using Row = std::array<std::string_view, 7>;
constexpr std::array<std::string_view, 7> kLanguages{"KO", "EN", "JA", "ES", "MS", "RU", "AR"};

const std::map<std::string_view, Row>& Table() {
  static const std::map<std::string_view, Row> table{
      {kOk, {"확인", "OK", "OK", "Aceptar", "OK", "ОК", "حسنًا"}},
      {kYes, {"예", "Yes", "はい", "Sí", "Ya", "Да", "نعم"}},
      {kNo, {"아니요", "No", "いいえ", "No", "Tidak", "Нет", "لا"}},
      {kRetry, {"다시 시도", "Try again", "再試行", "Reintentar", "Cuba lagi", "Повторить", "إعادة المحاولة"}},
      {kNewIllustration,
       {"새 일러스트", "New illustration", "新しいイラスト", "Nueva ilustración", "Ilustrasi baharu",
        "Новая иллюстрация", "رسم جديد"}},
      {kReceived, {"획득", "Received", "獲得", "Recibido", "Diterima", "Получено", "تم الاستلام"}},
      {kNextEpisode,
       {"다음 이야기", "Next episode", "次のエピソード", "Siguiente episodio", "Episod seterusnya", "Следующий эпизод",
        "الحلقة التالية"}},
      {kReadAgain,
       {"다시 읽기", "Read again", "もう一度読む", "Leer de nuevo", "Baca semula", "Читать снова", "اقرأ مجددًا"}},
      {kLobby, {"로비로", "Lobby", "ロビーへ", "Vestíbulo", "Lobi", "В лобби", "الردهة"}},
      {kToBeContinued,
       {"다음 이야기에 계속", "To be continued", "つづく", "Continuará", "Bersambung", "Продолжение следует", "يتبع"}},
      {kEpisodeLoadingFailed,
       {"에피소드를 불러오지 못했습니다.", "The episode could not be loaded.", "エピソードを読み込めませんでした。",
        "No se pudo cargar el episodio.", "Episod tidak dapat dimuatkan.", "Не удалось загрузить эпизод.",
        "تعذّر تحميل الحلقة."}},
      {kNewMessage,
       {"새 메시지가 도착했습니다", "New message", "新しいメッセージ", "Nuevo mensaje", "Mesej baharu",
        "Новое сообщение", "رسالة جديدة"}},
  };
  return table;
}

}  // namespace

bool IsWord(std::string_view id) { return id.starts_with("ui."); }

std::string Word(std::string_view id, std::string_view language) {
  auto found = Table().find(id);
  if (found == Table().end()) return {};
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) return std::string(found->second[i]);
  return std::string(found->second[1]);
}

}  // namespace Vorlane::words
