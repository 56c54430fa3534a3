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
      {kGallery, {"갤러리", "Gallery", "ギャラリー", "Galería", "Galeri", "Галерея", "المعرض"}},
      {kMemories, {"추억", "Memories", "思い出", "Recuerdos", "Kenangan", "Воспоминания", "الذكريات"}},
      {kEndings, {"엔딩", "Endings", "エンディング", "Finales", "Pengakhiran", "Концовки", "النهايات"}},
      {kSideStories,
       {"외전", "Side stories", "外伝", "Historias extra", "Cerita sampingan", "Побочные истории", "قصص جانبية"}},
      {kStart, {"시작", "Start", "開始", "Empezar", "Mula", "Начать", "ابدأ"}},
      {kPack, {"팩", "Pack", "パック", "Pack", "Pek", "Набор", "حزمة"}},
      {kNothingYet,
       {"아직 없어요", "Nothing here yet", "まだありません", "Aún no hay nada", "Belum ada apa-apa", "Пока ничего нет",
        "لا شيء هنا بعد"}},
      {kWardrobe, {"옷장", "Wardrobe", "衣装", "Vestuario", "Almari", "Гардероб", "خزانة الملابس"}},
      {kSetMain,
       {"로비에 세우기", "Stand in the lobby", "ロビーに立たせる", "Poner en el vestíbulo", "Letak di lobi", "В лобби",
        "ضعه في الردهة"}},
      {kBuy, {"구매", "Buy", "購入", "Comprar", "Beli", "Купить", "شراء"}},
      {kCharacter, {"캐릭터", "Character", "キャラクター", "Personaje", "Watak", "Персонаж", "الشخصية"}},
      {kAge, {"나이", "Age", "年齢", "Edad", "Umur", "Возраст", "العمر"}},
      {kHeight, {"키", "Height", "身長", "Altura", "Tinggi", "Рост", "الطول"}},
      {kBirthday, {"생일", "Birthday", "誕生日", "Cumpleaños", "Hari jadi", "День рождения", "عيد الميلاد"}},
      {kCostumeBonus,
       {"의상 보너스", "Costume bonus", "衣装ボーナス", "Extra del vestuario", "Bonus kostum", "Бонус костюма",
        "مكافأة الزي"}},
      {kSpecialStory,
       {"특별 이야기", "Special story", "特別な物語", "Historia especial", "Cerita istimewa", "Особая история",
        "قصة خاصة"}},
      {kCompleteStory,
       {"완결 이야기", "Finale story", "完結の物語", "Historia final", "Cerita penutup", "Финальная история",
        "القصة الختامية"}},
      {kHome, {"홈", "Home", "ホーム", "Inicio", "Utama", "Главная", "الرئيسية"}},
      {kStory, {"스토리", "Story", "ストーリー", "Historia", "Cerita", "История", "القصة"}},
      {kTalk, {"대화", "Talk", "会話", "Charla", "Bual", "Беседа", "حديث"}},
      {kMore, {"더보기", "More", "その他", "Más", "Lagi", "Ещё", "المزيد"}},
      {kRead, {"읽기", "Read", "読む", "Leer", "Baca", "Читать", "اقرأ"}},
      {kEpisodes, {"에피소드", "Episodes", "エピソード", "Episodios", "Episod", "Эпизоды", "الحلقات"}},
      {kFree, {"무료", "Free", "無料", "Gratis", "Percuma", "Бесплатно", "مجاني"}},
      {kSettings, {"설정", "Settings", "設定", "Ajustes", "Tetapan", "Настройки", "الإعدادات"}},
      {kNotices, {"공지", "Notices", "お知らせ", "Avisos", "Notis", "Новости", "الإشعارات"}},
      {kCoupon, {"쿠폰", "Coupon", "クーポン", "Cupón", "Kupon", "Купон", "القسيمة"}},
      {kCouponCode,
       {"쿠폰 코드", "Coupon code", "クーポンコード", "Código de cupón", "Kod kupon", "Код купона", "رمز القسيمة"}},
      {kAccount, {"계정", "Account", "アカウント", "Cuenta", "Akaun", "Аккаунт", "الحساب"}},
      {kLanguage, {"언어", "Language", "言語", "Idioma", "Bahasa", "Язык", "اللغة"}},
      {kMusic, {"음악", "Music", "音楽", "Música", "Muzik", "Музыка", "الموسيقى"}},
      {kVoice, {"음성", "Voice", "ボイス", "Voz", "Suara", "Голос", "الصوت"}},
      {kOn, {"켜짐", "On", "オン", "Sí", "Hidup", "Вкл.", "تشغيل"}},
      {kOff, {"꺼짐", "Off", "オフ", "No", "Mati", "Выкл.", "إيقاف"}},
      {kFeedback, {"문의하기", "Contact us", "お問い合わせ", "Contacto", "Hubungi kami", "Связаться", "تواصل معنا"}},
      {kPrivacy,
       {"개인정보 처리방침", "Privacy policy", "プライバシーポリシー", "Privacidad", "Privasi", "Конфиденциальность",
        "الخصوصية"}},
      {kTerms, {"이용약관", "Terms of use", "利用規約", "Términos de uso", "Terma", "Условия", "شروط الاستخدام"}},
      {kCopyright, {"저작권", "Copyright", "著作権", "Derechos", "Hak cipta", "Авторские права", "حقوق النشر"}},
      {kCredits, {"만든 사람들", "Credits", "クレジット", "Créditos", "Kredit", "Авторы", "الشكر"}},
      {kRestartStory,
       {"처음부터 다시", "Restart the story", "最初からやり直す", "Reiniciar la historia", "Mula semula cerita",
        "Начать заново", "أعد القصة"}},
      {kDeleteAccount,
       {"계정 삭제", "Delete account", "アカウント削除", "Eliminar cuenta", "Padam akaun", "Удалить аккаунт",
        "حذف الحساب"}},
      {kCopy, {"복사", "Copy", "コピー", "Copiar", "Salin", "Копировать", "نسخ"}},
      {kName, {"이름", "Name", "名前", "Nombre", "Nama", "Имя", "الاسم"}},
      {kChange, {"변경", "Change", "変更", "Cambiar", "Tukar", "Изменить", "تغيير"}},
      {kLinkGoogle,
       {"Google Play 연결", "Link Google Play", "Google Playと連携", "Vincular Google Play", "Pautkan Google Play",
        "Привязать Google Play", "ربط Google Play"}},
      {kLinkApple,
       {"Apple로 연결", "Link with Apple", "Appleと連携", "Vincular con Apple", "Pautkan dengan Apple",
        "Привязать Apple", "ربط مع Apple"}},
      {kLinkInfo,
       {"연결하면 다른 기기에서도 이어서 읽을 수 있어요.", "Link your account to keep reading on another device.",
        "連携すると別の端末でも続きを読めます。", "Vincula tu cuenta para seguir leyendo en otro dispositivo.",
        "Pautkan akaun untuk terus membaca pada peranti lain.", "Привяжите аккаунт, чтобы читать на другом устройстве.",
        "اربط حسابك لتتابع القراءة على جهاز آخر."}},
      {kOpenLink,
       {"링크 열기", "Open link", "リンクを開く", "Abrir enlace", "Buka pautan", "Открыть ссылку", "افتح الرابط"}},
      {kChangeCharacter,
       {"캐릭터 변경", "Change character", "キャラ変更", "Cambiar personaje", "Tukar watak", "Сменить героя",
        "غيّر الشخصية"}},
      {kGifts, {"선물", "Gifts", "プレゼント", "Regalos", "Hadiah", "Подарки", "الهدايا"}},
      {kShop, {"상점", "Shop", "ショップ", "Tienda", "Kedai", "Магазин", "المتجر"}},
      {kTapToTalk,
       {"탭해서 말 걸기", "Tap to talk", "タップして話す", "Toca para hablar", "Ketik untuk berbual",
        "Нажмите, чтобы говорить", "انقر للتحدث"}},
      {kSubmit, {"보내기", "Send", "送信", "Enviar", "Hantar", "Отправить", "إرسال"}},
      {kSkip, {"건너뛰기", "Skip", "スキップ", "Saltar", "Langkau", "Пропуск", "تخطٍّ"}},
      {kAuto, {"자동", "Auto", "オート", "Auto", "Auto", "Авто", "تلقائي"}},
      {kBackLog,
       {"지난 이야기", "Story so far", "これまでの物語", "Hasta ahora", "Kisah setakat ini", "Ранее", "ما سبق"}},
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
