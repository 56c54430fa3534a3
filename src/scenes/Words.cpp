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
      {kSkip, {"건너뛰기", "Skip", "スキップ", "Saltar", "Langkau", "Пропуск", "تخطٍّ"}},
      {kAuto, {"자동", "Auto", "オート", "Auto", "Auto", "Авто", "تلقائي"}},
      {kBackLog,
       {"지난 이야기", "Story so far", "これまでの物語", "Hasta ahora", "Kisah setakat ini", "Ранее", "ما سبق"}},
      {kMusic, {"음악", "Music", "音楽", "Música", "Muzik", "Музыка", "الموسيقى"}},
      {kVoice, {"음성", "Voice", "ボイス", "Voz", "Suara", "Голос", "الصوت"}},
      {kStartOver, {"처음부터", "Restart", "最初から", "Reiniciar", "Mula semula", "Заново", "من البداية"}},
      {kLeave, {"나가기", "Leave", "退出", "Salir", "Keluar", "Выйти", "خروج"}},
      {kLogEmpty,
       {"아직 읽은 이야기가 없어요", "Nothing read yet", "まだ何も読んでいません", "Aún no has leído nada",
        "Belum ada yang dibaca", "Пока ничего не прочитано", "لم تقرأ شيئًا بعد"}},
      {kChoiceHint,
       {"선택지를 눌러 이야기를 이어가세요", "Tap a choice to go on with the story", "選択肢をタップして物語を進めよう",
        "Toca una opción para seguir la historia", "Ketik pilihan untuk meneruskan cerita",
        "Коснитесь варианта, чтобы продолжить", "اضغط على خيار لمتابعة القصة"}},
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
