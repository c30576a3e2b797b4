// The real message box: French captions, or the caller's own that say what each answer does.
#include "common/messages_qt.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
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

// A question that lets the program go on: it is open once asked, its answer comes from the event loop, and a
// question taken back closes without an answer.
TEST(BoîteQt, UneQuestionPoséeSeRépondOuSeRetire) {
    MessagesQt boîte;
    QWidget fenêtre;
    fenêtre.show();
    QList<Réponse> réponses;
    const auto noteRéponse = [&réponses](Réponse r) { réponses << r; };
    const int première =
        boîte.fn_Pose(&fenêtre, "Quinola", "Un second écran ?", Icône::Question, Boutons::OuiNon, noteRéponse);
    auto* ouverte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(ouverte, nullptr);
    EXPECT_EQ(ouverte->text(), "Un second écran ?");
    EXPECT_EQ(ouverte->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(réponses.isEmpty());
    for (QAbstractButton* b : ouverte->buttons())
        if (b->text() == "&Oui") b->click();
    EXPECT_EQ(réponses, QList<Réponse>{Réponse::Oui});

    const int seconde = boîte.fn_Pose(&fenêtre, "Quinola", "Un autre ?", Icône::Question, Boutons::OuiNon, noteRéponse);
    EXPECT_NE(seconde, première);
    const QPointer<QMessageBox> retirée = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_FALSE(retirée.isNull());
    boîte.Retire(seconde);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(retirée.isNull());
    EXPECT_EQ(réponses, QList<Réponse>{Réponse::Oui});
    boîte.Retire(seconde);  // taken back twice, or once answered: nothing happens
    boîte.Retire(première);
}

}  // namespace
