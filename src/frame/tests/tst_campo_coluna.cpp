// Boxes bound to a column: whatever is typed or pasted, they hold no more than the column stores.
#include "frame/forms/CampoColuna.h"
#include "Tela.h"
#include "platform/core/Erro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

// LogEventos.dsLancamento is VARCHAR(12).
const QString Tabela = QStringLiteral("LogEventos");
const QString Coluna = QStringLiteral("dsLancamento");
const QString Longo = QStringLiteral("ABCDEFGHIJKLMNOPQRST"); // 20

// A box takes the column's width, a shorter limit of the screen's own, never a longer one; a list
// typed into and a grid's cell editor the same; and a memo takes back what is typed or pasted past
// it, keeping what was there.
TEST(CampoColuna, CadaCaixaFicaNaLarguraDaColuna)
{
    struct Caso {
        int maximo;
        int esperado;
    };
    for (const Caso c : {Caso{0, 12}, Caso{8, 8}, Caso{40, 12}}) {
        SCOPED_TRACE(c.maximo);
        QWidget tela;
        auto* e = new QLineEdit(&tela);
        limitaAColuna(e, Tabela, Coluna, c.maximo);
        auto* lista = new QComboBox(&tela);
        lista->setEditable(true);
        limitaAColuna(lista, Tabela, Coluna, c.maximo);
        auto* memo = new QPlainTextEdit(&tela);
        limitaAColuna(memo, Tabela, Coluna, c.maximo);
        // The grid's second column goes to a column of its own (LogEventos.cdOpcao, VARCHAR(2)).
        auto* grade = new QTableWidget(1, 2, &tela);
        grade->setItem(0, 0, new QTableWidgetItem);
        grade->setItem(0, 1, new QTableWidgetItem);
        limitaCelulasAColuna(grade, Tabela, Coluna, c.maximo);
        limitaCelulasAColuna(grade, Tabela, QStringLiteral("cdOpcao"), 0, 1);
        tela.show();

        digita(e, Longo);
        EXPECT_EQ(e->text(), Longo.left(c.esperado));
        digita(lista->lineEdit(), Longo);
        EXPECT_EQ(lista->currentText(), Longo.left(c.esperado));
        EXPECT_EQ(colunaDoCampo(e), QStringLiteral("LogEventos.dsLancamento"));
        EXPECT_EQ(colunaDoCampo(lista), QStringLiteral("LogEventos.dsLancamento"));

        digita(memo, QStringLiteral("ab"));
        memo->insertPlainText(Longo); // a paste after what was typed
        EXPECT_EQ(memo->toPlainText(), (QStringLiteral("ab") + Longo).left(c.esperado));
        digita(memo, QStringLiteral("xyz"));
        EXPECT_EQ(memo->toPlainText(), (QStringLiteral("ab") + Longo).left(c.esperado));
        EXPECT_EQ(maximoDoMemo(memo), c.esperado);

        grade->setFocus();
        for (const auto& [celula, esperado] : {std::pair{0, c.esperado}, std::pair{1, 2}}) {
            grade->setCurrentCell(0, celula);
            grade->editItem(grade->item(0, celula));
            processa();
            QLineEdit* editor = nullptr;
            for (QLineEdit* aberto : grade->viewport()->findChildren<QLineEdit*>())
                if (aberto->isVisible())
                    editor = aberto;
            ASSERT_NE(editor, nullptr);
            digita(editor, Longo);
            tecla(editor, Qt::Key_Return);
            processa();
            EXPECT_EQ(grade->item(0, celula)->text(), Longo.left(esperado)) << celula;
            EXPECT_EQ(maximoDaCelula(grade, celula), esperado);
        }
        EXPECT_EQ(colunaDoCampo(grade), QStringLiteral("LogEventos.dsLancamento;LogEventos.cdOpcao@1"));
    }
}

// A binding to a column the schema does not declare as text is a mistake found when the box is built.
TEST(CampoColuna, ColunaSemLarguraDeclaradaERecusada)
{
    QLineEdit e;
    for (const auto& [tabela, coluna] : {std::pair{"LogEventos", "semColuna"}, {"SemTabela", "dsEvento"}, {"LogEventos", "vlValor"}})
        EXPECT_THROW(limitaAColuna(&e, QString::fromLatin1(tabela), QString::fromLatin1(coluna)), zv::Erro) << tabela << '.' << coluna;
}

} // namespace
