// The real message box: French captions, or the caller's own that say what each answer does.
#include "common/messages_qt.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// Opens the box, notes its buttons' captions, then clicks the one whose caption is `clic`.
QStringList fn_LégendesPuisClic(const std::function<Réponse()>& montre, const QString& clic, Réponse* réponse) {
    QStringList légendes;
    QTimer::singleShot(0, [&] {
        auto* boîte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boîte, nullptr);
        for (QAbstractButton* b : boîte->buttons()) légendes << b->text();
        for (QAbstractButton* b : boîte->buttons())
            if (b->text() == clic) b->click();
    });
    *réponse = montre();
    légendes.sort();
    return légendes;
}

TEST(BoîteQt, LesBoutonsDisentCeQuIlsFont) {
    MessagesQt boîte;
    Réponse r = Réponse::Ok;
    EXPECT_EQ(
        fn_LégendesPuisClic([&] { return boîte.fn_Montre("Quinola", "Question ?", Icône::Question, Boutons::OuiNon); },
                            "&Non", &r),
        QStringList({"&Non", "&Oui"}));
    EXPECT_EQ(r, Réponse::Non);
    EXPECT_EQ(fn_LégendesPuisClic(
                  [&] {
                      return boîte.fn_MontreChoix(nullptr, "Quinola", "Lequel ?", Icône::Avertissement, Boutons::OuiNon,
                                                  std::nullopt, {"Utiliser Mai_vendus.dat", "Garder ce fichier"});
                  },
                  "Utiliser Mai_vendus.dat", &r),
              QStringList({"Garder ce fichier", "Utiliser Mai_vendus.dat"}));
    EXPECT_EQ(r, Réponse::Oui);
    fn_LégendesPuisClic(
        [&] {
            return boîte.fn_MontreChoix(nullptr, "Quinola", "Lequel ?", Icône::Avertissement, Boutons::OuiNon,
                                        std::nullopt, {"Utiliser Mai_vendus.dat", "Garder ce fichier"});
        },
        "Garder ce fichier", &r);
    EXPECT_EQ(r, Réponse::Non);
}

}  // namespace
