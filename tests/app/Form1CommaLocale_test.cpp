// SPDX-License-Identifier: MIT
// The window under a locale whose decimal separator is ",": the table, its
// sorting, the export and the elapsed-time message all use it.
#include "FormFixture.h"

namespace {

using Form1CommaLocaleTest = FormFixture;

TEST_F(Form1CommaLocaleTest, NumbersUseTheUsersDecimalSeparatorThroughout) {
    WriteText("d.txt", "A a a a a a a a a a a a b.\n");  // a word TTR below 0.2
    ChooseFolder(texts_);
    Click("btnAnalyze");
    const QStringList shown = Dialogs::TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d+,\\d\\d sec\\(s\\) used!$").match(shown[0]).hasMatch())
        << shown[0].toStdString();

    ClickHeader(11);  // Word TTR, descending by value
    const QStringList ratios = Column(11);
    ASSERT_EQ(ratios.size(), 4);
    EXPECT_EQ(ratios.last(), "0,1538");
    for (const QString& ratio : ratios) EXPECT_TRUE(ratio.startsWith("0,") || ratio == "1,0000");
    EXPECT_EQ(Column(0).last(), "d.txt");

    Dialogs::QueueSaveName(dir_.path() + "/comma");
    Click("btnSave");
    QFile file(dir_.path() + "/comma.xls");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\t0,1538\t"));
}

}  // namespace
