// The import window driven with a mouse: clicking a field row is enough to move it.
#include "common/installation.h"
#include "presale/Importer_Joueurs.h"
#include "tests/support/dossier_test.h"
#include "tests/support/ports_test.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ImportSouris : public DossierProgramme {};

// The centre of a row, where the organiser clicks it.
QPoint fn_Centre(QListWidget* liste, int rangée) { return liste->visualItemRect(liste->item(rangée)).center(); }

}  // namespace

TEST_F(ImportSouris, CliquerUnChampActiveLesFlechesEtLesFlechesLeDeplacent) {
    Écris_Octets(G_CheminJoueurs + QStringLiteral("carnet.txt"), "Gray\t70100\tDurand\r\n");
    Importer_Joueurs i;
    i.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&i));
    // The file chosen in the desktop's dialog, opened by a click.
    G_DialoguesTest().réponses.enqueue(G_CheminJoueurs + QStringLiteral("carnet.txt"));
    QTest::mouseClick(i.Btn_ChoisirFichier, Qt::LeftButton);
    QListWidget* champs = i.Liste_champs;
    ASSERT_EQ(champs->count(), 5);
    EXPECT_FALSE(i.Btn_MonterChamp->isEnabled());
    EXPECT_FALSE(i.Btn_DescendreChamp->isEnabled());

    struct Cas {
        const char* quoi;
        int rangée;
        bool double_;
        bool monte, descend;
    };
    const Cas cas[] = {
        {"single click, middle row", 2, false, true, true},
        {"single click, first row", 0, false, false, true},
        {"double click, last row", 4, true, true, false},
        {"double click, middle row", 1, true, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const QPoint p = fn_Centre(champs, c.rangée);
        if (c.double_) {
            QTest::mouseClick(champs->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(champs->viewport(), Qt::LeftButton, {}, p);
        } else {
            QTest::mouseClick(champs->viewport(), Qt::LeftButton, {}, p);
        }
        EXPECT_EQ(champs->currentRow(), c.rangée);
        EXPECT_EQ(i.Btn_MonterChamp->isEnabled(), c.monte);
        EXPECT_EQ(i.Btn_DescendreChamp->isEnabled(), c.descend);
    }
    // The whole mapping by mouse: Durand (field 3) clicked, then raised twice to the name.
    QTest::mouseClick(champs->viewport(), Qt::LeftButton, {}, fn_Centre(champs, 2));
    QTest::mouseClick(i.Btn_MonterChamp, Qt::LeftButton);
    QTest::mouseClick(i.Btn_MonterChamp, Qt::LeftButton);
    EXPECT_EQ(champs->item(0)->text(), QStringLiteral("03 Durand"));
    EXPECT_FALSE(i.Btn_MonterChamp->isEnabled()) << "at the top";
    EXPECT_TRUE(G_MessagesTest().vus.isEmpty());
}
