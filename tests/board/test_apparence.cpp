// The appearance file: defaults, reading, writing key by key, the display time, the colour text.
#include "board/apparence.h"
#include "board/couleurs_qt.h"
#include "common/installation.h"
#include "common/texte.h"
#include "tests/support/dossier_test.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

// The bytes of a fresh appearance file, compared whole, so the key order, the three-digit colours
// and the CRLF between keys all count. The text stops right after [IMAGE], with no line end, and
// it has no [AVERT_CARTON] key.
const QByteArray k_Défaut =
    "[ALTERNANCE]0\r\n[HORIZONTAL]0\r\n[FONDR]000\r\n[FONDV]079\r\n[FONDB]079\r\n[POLICER]255\r\n"
    "[POLICEV]255\r\n[POLICEB]139\r\n[POLICE]Arial\r\n[LECTURE]0\r\n[HISTORIQUE]1\r\n[MP3]1\r\n"
    "[SUSPENS]1\r\n[DUREE]1500\r\n[IMAGE]";

class Apparences : public DossierProgramme {};

}  // namespace

TEST_F(Apparences, ContenuParDéfaut) {
    EXPECT_EQ(fn_EncodeAnsi(fn_ApparenceParDéfaut()), k_Défaut);
    // The load below must find no file, or it would not show that the default text is used in its
    // place.
    ASSERT_FALSE(QFile::exists(fn_FichierApparence()));
    EXPECT_EQ(fn_ChargeApparence(), fn_ApparenceParDéfaut());
    const Apparence a = fn_LisApparence(fn_ChargeApparence());
    EXPECT_EQ(a.fond, (Couleur{0, 79, 79}));
    EXPECT_EQ(a.police, (Couleur{255, 255, 139}));
    EXPECT_FALSE(a.alternance);
    EXPECT_TRUE(a.suspens);
    EXPECT_FALSE(a.lecture);
    EXPECT_TRUE(a.historique);
    EXPECT_TRUE(a.mp3);
    EXPECT_FALSE(a.horizontal);
    // The default text has no [AVERT_CARTON], so this false comes from a missing key.
    EXPECT_FALSE(a.avertCarton);
    EXPECT_EQ(a.durée, QStringLiteral("1500"));
    EXPECT_EQ(fn_DuréeAffichage(a.durée), 1500);
    EXPECT_TRUE(a.image.isEmpty());
}

TEST_F(Apparences, ValeursNumériquesDesClés) {
    // An empty or missing key is 0; "12x" reads as 12; the board takes [HORIZONTAL] by its value,
    // the appearance window only when it is exactly "1".
    const Apparence a =
        fn_LisApparence(QStringLiteral("[FONDR]12x\r\n[ALTERNANCE]\r\n[HORIZONTAL]2\r\n[LECTURE] 1\r\n"));
    EXPECT_EQ(a.fond, (Couleur{12, 0, 0}));
    EXPECT_FALSE(a.alternance);
    EXPECT_TRUE(a.horizontal);
    EXPECT_FALSE(a.horizontalTexte);
    // The space before the 1 does not stop it from being read as 1.
    EXPECT_TRUE(a.lecture);
    // [SUSPENS] is 1 in the default text but missing here: a script that lacks a key gets 0, not
    // the default.
    EXPECT_FALSE(a.suspens);
    EXPECT_TRUE(fn_LisApparence(QStringLiteral("[HORIZONTAL]1\r\n")).horizontalTexte);
}

// Whole numbers from 1 to 65535 are kept, with spaces around them ignored; 0, 65536, a sign, a
// decimal point or trailing letters give 1500. This is stricter than the colour keys, where "12x"
// still reads as 12.
TEST(DuréeAffichage, ValeursInutilisablesDonnent1500) {
    const std::pair<const char*, int> cas[] = {{"1500", 1500},       {"800", 800},    {" 200 ", 200}, {"1", 1},
                                               {"65535", 65535},     {"65536", 1500}, {"0", 1500},    {"", 1500},
                                               {"abc", 1500},        {"12abc", 1500}, {"-5", 1500},   {"1.5", 1500},
                                               {"99999999999", 1500}};
    for (const auto& [texte, ms] : cas) EXPECT_EQ(fn_DuréeAffichage(QString::fromLatin1(texte)), ms) << texte;
}

// Keys already in the text get their new value in place, so their order stays and [POLICE]Arial is
// untouched. The last key, [IMAGE], gains the line end it lacked, and only then is the missing
// [AVERT_CARTON] added.
TEST_F(Apparences, ÉcritureSansFichier) {
    Apparence a = fn_LisApparence(fn_ApparenceParDéfaut());
    a.fond = {1, 2, 255};
    a.alternance = true;
    a.durée = QStringLiteral("  900 ");
    a.image = k_AucuneImage;
    a.avertCarton = true;
    // Writing takes [HORIZONTAL] from this field: a.horizontal is still false here, yet a 1 is
    // expected in the file.
    a.horizontalTexte = true;
    const Script s = fn_ÉcrisApparence(fn_ChargeApparence(), a);
    EXPECT_EQ(fn_EncodeAnsi(s),
              QByteArray("[ALTERNANCE]1\r\n[HORIZONTAL]1\r\n[FONDR]001\r\n[FONDV]002\r\n[FONDB]255\r\n[POLICER]255\r\n"
                         "[POLICEV]255\r\n[POLICEB]139\r\n[POLICE]Arial\r\n[LECTURE]0\r\n[HISTORIQUE]1\r\n[MP3]1\r\n"
                         "[SUSPENS]1\r\n[DUREE]900\r\n[IMAGE]<aucune>\r\n[AVERT_CARTON]1\r\n"));
}

// The comment line, the unknown [AUTRE] and the keys already there keep their places; the missing
// ones follow in a fixed order, from [FONDR] to [HORIZONTAL]. Missing values were read as 0 and
// are written as 0. [POLICE] is not added.
TEST_F(Apparences, ClésManquantesAjoutéesDansLOrdre) {
    Écris_Octets(
        fn_FichierApparence(),
        fn_EncodeAnsi(QStringLiteral("; réglages de la salle\r\n[DUREE]800\r\n[AUTRE]garde\r\n[FONDV]100\r\n")));
    Apparence a = fn_LisApparence(fn_ChargeApparence());
    EXPECT_EQ(a.fond, (Couleur{0, 100, 0}));
    a.police = {9, 8, 7};
    const Script s = fn_ÉcrisApparence(fn_ChargeApparence(), a);
    EXPECT_EQ(fn_EncodeAnsi(s), fn_EncodeAnsi(QStringLiteral(
                                    "; réglages de la salle\r\n[DUREE]800\r\n[AUTRE]garde\r\n[FONDV]100\r\n"
                                    "[FONDR]000\r\n[FONDB]000\r\n[POLICER]009\r\n[POLICEV]008\r\n[POLICEB]007\r\n"
                                    "[ALTERNANCE]0\r\n[SUSPENS]0\r\n[LECTURE]0\r\n[HISTORIQUE]0\r\n[MP3]0\r\n"
                                    "[IMAGE]\r\n[AVERT_CARTON]0\r\n[HORIZONTAL]0\r\n")));
}

// The path is empty for no name, for the "no image" entry and for a file that is not in the
// resources folder, so a caller needs just one check.
TEST_F(Apparences, ImageDuCompteur) {
    EXPECT_TRUE(fn_CheminImageCompteur(QString()).isEmpty());
    EXPECT_TRUE(fn_CheminImageCompteur(k_AucuneImage).isEmpty());
    EXPECT_TRUE(fn_CheminImageCompteur(QStringLiteral("absente.jpg")).isEmpty());
    EXPECT_EQ(fn_CheminImageCompteur(QStringLiteral("fond.jpg")), G_CheminRessources + QStringLiteral("fond.jpg"));
}

// Each component takes three digits, so 7 is written 007. An empty text reads as black.
TEST(TexteCouleur, AllerEtRetour) {
    EXPECT_EQ(fn_TexteCouleur({255, 7, 0}), QStringLiteral("[R]255\r\n[V]007\r\n[B]000\r\n"));
    EXPECT_EQ(fn_LisTexteCouleur(fn_TexteCouleur({12, 0, 199})), (Couleur{12, 0, 199}));
    EXPECT_EQ(fn_LisTexteCouleur(QString()), (Couleur{0, 0, 0}));
}

// The sum of the three components decides: 384 still gets white text and 385 gets black. The
// default background gives 0 + 79 + 79 = 158, hence white.
TEST(TexteCouleur, BlancSurFondSombre) {
    EXPECT_EQ(fn_CouleurTexteSur({128, 128, 128}), QColor(Qt::white));  // 384
    EXPECT_EQ(fn_CouleurTexteSur({128, 128, 129}), QColor(Qt::black));  // 385
    EXPECT_EQ(fn_CouleurTexteSur({0, 79, 79}), QColor(Qt::white));
}
