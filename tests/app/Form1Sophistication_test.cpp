// SPDX-License-Identifier: MIT
// The Settings tab's "Lexical Sophistication" box: off by default and then
// the table is as before; checked, the run measures the word bands, frequency
// and lexical density, and the table and its export gain their columns.
#include <QGroupBox>
#include <QStyleOptionGroupBox>

#include "FormFixture.h"

namespace {

// The columns the box adds, after everything the table had, as the command
// line's --sophistication adds them.
const QStringList kSophisticationCaptions = {
    "Band 1k",          "Band 2k",           "Band 3k",           "Band Academic",
    "Band Off-List",    "Band Numbers",      "Band Names",        "Types Band 1k",
    "Types Band 2k",    "Types Band 3k",     "Types Band Academic", "Types Band Off-List",
    "Mean Log Frequency", "Frequency Coverage", "Sophisticated Types", "Lexical Density"};

class Form1SophisticationTest : public FormFixture {
protected:
    QGroupBox* Box() const { return Widget<QGroupBox>("grpSophistication"); }
    // Clicks the check box in the box's title, as a user does.
    void ClickBox() {
        QGroupBox* box = Box();
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect check = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxCheckBox, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, check.center());
    }
    void Analyze() {
        if (ListCount() == 0) ChooseFolder(texts_);
        Click("btnAnalyze");
        Dialogs::TakeShown();
    }
    QStringList ColumnOf(const QString& caption) const {
        const int column = Captions().indexOf(caption);
        return column < 0 ? QStringList{"<no column " + caption + ">"} : Column(column);
    }
};

TEST_F(Form1SophisticationTest, TheBoxAddsTheBandFrequencyAndDensityColumnsWhenChecked) {
    ASSERT_TRUE(Box()->isCheckable());
    EXPECT_FALSE(Box()->isChecked());
    Analyze();
    const QStringList before = Captions();
    for (const QString& caption : kSophisticationCaptions) EXPECT_FALSE(before.contains(caption)) << caption.toStdString();

    ClickBox();
    ASSERT_TRUE(Box()->isChecked());
    Analyze();
    ASSERT_EQ(Captions(), before + kSophisticationCaptions);
    ASSERT_EQ(Column(0), QStringList({"a.txt", "b.txt", "c.txt"}));
    // Content words over tokens, the function words being "the", "on", "over",
    // "and" and numbers written as words: 5 of 9, 8 of 12, 0 of 3.
    EXPECT_EQ(ColumnOf("Lexical Density"), QStringList({"0.5556", "0.6667", "0.0000"}));
    // Every word of these texts is in the frequency list, and the band
    // shares of a text sum to one.
    EXPECT_EQ(ColumnOf("Frequency Coverage"), QStringList({"1.0000", "1.0000", "1.0000"}));
    for (int row = 0; row < 3; ++row) {
        double sum = 0;
        for (const char* band : {"Band 1k", "Band 2k", "Band 3k", "Band Academic", "Band Off-List"}) {
            sum += ColumnOf(band)[row].toDouble();
        }
        EXPECT_NEAR(sum, 1.0, 3e-4) << row;
    }

    // Saved, the export holds the keys; its provenance names the word lists.
    Dialogs::QueueSaveName(dir_.path() + "/results", "CSV (*.csv)");
    Click("btnSave");
    QFile csv(dir_.path() + "/results.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains(",band_1k,")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(",lexical_density,")) << lines[0].toStdString();
    QFile provenance(dir_.path() + "/results.provenance.json");
    ASSERT_TRUE(provenance.open(QIODevice::ReadOnly));
    EXPECT_TRUE(provenance.readAll().contains("word_bands"));

    ClickBox();  // off again: the table is as before
    ASSERT_FALSE(Box()->isChecked());
    Analyze();
    EXPECT_EQ(Captions(), before);
}

}  // namespace
