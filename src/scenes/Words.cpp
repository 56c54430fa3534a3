/*
 * Holds the fixed interface words in seven languages and looks them up by id and language code.
 * Word finds the row of the id in a table that is built once, then picks the column whose position
 * matches the language in kLanguages. An unknown language falls back to English, an unknown id
 * gives an empty string. IsWord tells by the prefix alone whether a string is meant as such an id,
 * without looking at the table.
 */
#include "scenes/Words.h"

#include <array>
#include <map>

namespace Vorlane::words {
namespace {

// Languages in this order: KO, EN, JA, ES, MS, RU, AR.
using Row = std::array<std::string_view, 7>;
// The position here is the column in a Row, so the two must keep the same order: "ES" is at index
// 3, and index 3 of the kOk row is "Aceptar". Moving a code without moving its column in all rows
// would show the wrong language with no error. Adding a language means a longer array here and in
// Row, and a new string at the same place in the rows.
constexpr std::array<std::string_view, 7> kLanguages{"KO", "EN", "JA", "ES", "MS", "RU", "AR"};

// Built on the first call and kept until the program ends; the language makes that first build
// happen once even if threads race for it, and afterwards the map is only read. Keys and texts are
// views, so what they point to must live as long as the table, as string literals do. Keys compare
// by their characters, so an id put together at run time finds its row too. An id listed twice
// keeps only one of its rows, silently. A row with too many strings does not compile, but one with
// too few does, and its last columns are then empty.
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
      {kMail, {"우편함", "Mail", "メール", "Correo", "Mel", "Почта", "البريد"}},
      {kNoMail,
       {"받은 우편이 없어요", "No mail for now", "メールはありません", "No hay correo", "Tiada mel", "Писем нет",
        "لا يوجد بريد"}},
      {kReceive, {"받기", "Receive", "受け取る", "Recibir", "Terima", "Получить", "استلام"}},
      {kReceiveAll,
       {"모두 받기", "Receive all", "すべて受け取る", "Recibir todo", "Terima semua", "Получить всё", "استلام الكل"}},
      {kWatchAd,
       {"광고 보고 받기", "Watch an ad", "広告を見て受け取る", "Ver un anuncio", "Tonton iklan", "Смотреть рекламу",
        "شاهد إعلانًا"}},
      {kRewards, {"보상", "Rewards", "報酬", "Premios", "Ganjaran", "Награды", "المكافآت"}},
      {kClaim, {"받기", "Claim", "受け取る", "Reclamar", "Tuntut", "Забрать", "استلام"}},
      {kNextReward,
       {"다음 보상까지", "Next reward in", "次の報酬まで", "Próximo premio en", "Ganjaran seterusnya",
        "До следующей награды", "المكافأة التالية بعد"}},
      {kTimerRewards,
       {"시간 보상", "Timed rewards", "時間報酬", "Premios por tiempo", "Ganjaran masa", "Награды по времени",
        "مكافآت الوقت"}},
      {kAdRewards,
       {"광고 보상", "Ad rewards", "広告報酬", "Premios por anuncios", "Ganjaran iklan", "Награды за рекламу",
        "مكافآت الإعلانات"}},
      {kWaitingStars,
       {"받을 수 있는 별", "Stars waiting", "受け取れるスター", "Estrellas por recibir", "Bintang menanti",
        "Звёзды ждут", "نجوم بانتظارك"}},
      {kNewDayRewards,
       {"매일 오전 8시에 새 보상이 시작돼요", "New rewards start at 8:00 every morning",
        "毎朝8時に新しい報酬が始まります", "Nuevos premios cada día a las 8:00",
        "Ganjaran baharu bermula 8:00 setiap pagi", "Новые награды каждый день в 8:00",
        "تبدأ مكافآت جديدة كل صباح في الساعة 8:00"}},
      {kStoryPacks,
       {"스토리 팩", "Story packs", "ストーリーパック", "Packs de historias", "Pek cerita", "Наборы историй",
        "حزم القصص"}},
      {kNoPacks,
       {"아직 스토리 팩이 없어요", "No story packs yet", "ストーリーパックはまだありません",
        "Aún no hay packs de historias", "Belum ada pek cerita", "Наборов историй пока нет", "لا توجد حزم قصص بعد"}},
      {kNotOffered,
       {"이 지역에서는 이용할 수 없어요", "Not offered in your region", "お住まいの地域では利用できません",
        "No disponible en tu región", "Tiada di rantau anda", "Недоступно в вашем регионе", "غير متاح في منطقتك"}},
      {kStartAgain,
       {"처음부터", "Start again", "最初から", "Empezar de nuevo", "Mula semula", "Заново", "ابدأ من جديد"}},
      {kPackages, {"패키지", "Packages", "パッケージ", "Paquetes", "Pakej", "Наборы", "الحزم"}},
      {kStars, {"별", "Stars", "スター", "Estrellas", "Bintang", "Звёзды", "النجوم"}},
      {kSoldOut, {"품절", "Sold out", "売り切れ", "Agotado", "Habis dijual", "Распродано", "نفد"}},
      {kNoProducts,
       {"지금은 상품이 없어요", "Nothing on sale right now", "現在商品はありません", "Nada a la venta ahora",
        "Tiada jualan buat masa ini", "Сейчас ничего нет", "لا شيء معروض الآن"}},
  };
  // Handed out by reference, so a lookup does not copy the map. Rows that read alike in one
  // language are still separate words: kReceive and kClaim are the same in Korean but "Receive"
  // and "Claim" in English, so they cannot be merged.
  return table;
}

}  // namespace

// Looks at the prefix only, case included. An id such as "ui.nothing" passes even if the table has
// no row for it, and Word then returns an empty string; a true result is no promise of a text.
bool IsWord(std::string_view id) { return id.starts_with("ui."); }

// Returns a string of its own, which the caller may keep or change without touching the table. For
// example, kYes with "MS" stops at index 4 and gives "Ya"; kYes with "FR" matches no code and
// gives "Yes".
std::string Word(std::string_view id, std::string_view language) {
  auto found = Table().find(id);
  // An id without a row ends here with an empty string, not with the id itself, so a mistyped id
  // shows as a blank text.
  if (found == Table().end()) return {};
  // The code must match exactly, in capitals and without a region: "ja" or "JA-JP" is not found
  // and ends in the English text. The column is returned as it stands, so an empty string in a row
  // comes back empty and does not fall back to English.
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) return std::string(found->second[i]);
  // Index 1 is "EN" in kLanguages. The number is written out, so it has to follow if English ever
  // moves to another place in that order.
  return std::string(found->second[1]);
}

}  // namespace Vorlane::words
