// Boxes bound to a column: whatever is typed or pasted, they hold no more than the column stores.
#include "frame/forms/CampoColuna.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "platform/core/Erro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace zv::teste;

namespace {

// LogEventos.dsLancamento is VARCHAR(12).
const QString Tabela = QStringLiteral("LogEventos");
const QString Coluna = QStringLiteral("dsLancamento");
const QString Longo = QStringLiteral("ABCDEFGHIJKLMNOPQRST"); // 20

// With the message recorder: a memo tells about a paste it cut.
class CampoColuna : public TesteTela {};

// A box takes the column's width, a shorter limit of the screen's own, never a longer one; a list
// typed into and a grid's cell editor the same; and a memo takes back what is typed or pasted past
// it, keeping what was there.
TEST_F(CampoColuna, CadaCaixaFicaNaLarguraDaColuna)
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
        mensagens().limpa();
        memo->insertPlainText(Longo); // a paste after what was typed
        EXPECT_EQ(memo->toPlainText(), (QStringLiteral("ab") + Longo).left(c.esperado));
        processa();
        // The cut tail of a paste is told; a key typed past the maximum only beeps.
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O texto colado passa de %1 caracteres, o máximo deste campo: "
                                                                   "os %2 caracteres finais não foram incluídos.")
                                                        .arg(c.esperado)
                                                        .arg(22 - c.esperado)});
        mensagens().limpa();
        digita(memo, QStringLiteral("xyz"));
        processa();
        EXPECT_EQ(memo->toPlainText(), (QStringLiteral("ab") + Longo).left(c.esperado));
        EXPECT_TRUE(mensagens().textos().isEmpty());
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

// A cell of a bound grid opened to be changed holds its old text selected, however it is opened: a
// key typed on the cell, F2, Enter or a double click; what the user then types replaces the old text
// instead of following it ("15/04/202620/04/2026").
TEST_F(CampoColuna, CelulaAbertaTrocaOTextoAntigoPeloDigitado)
{
    const struct {
        const char* abertura;
        std::function<void(QTableWidget*)> abre;
    } casos[] = {
        {"tecla", [](QTableWidget* g) { tecla(g, Qt::Key_2, Qt::NoModifier, QStringLiteral("2")); }},
        {"F2", [](QTableWidget* g) { tecla(g, Qt::Key_F2); }},
        {"duplo clique", [](QTableWidget* g) {
             // Press, release, then the second press that makes it a double click, and its release.
             const QPointF p = g->visualItemRect(g->item(0, 0)).center();
             const QPointF global = g->viewport()->mapToGlobal(p);
             for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                             QEvent::MouseButtonRelease}) {
                 QMouseEvent e(tipo, p, global, Qt::LeftButton,
                               tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(g->viewport(), &e);
             }
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.abertura);
        QWidget tela;
        auto* grade = new QTableWidget(1, 1, &tela);
        grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
        grade->setItem(0, 0, new QTableWidgetItem(QStringLiteral("15/04/2026")));
        limitaCelulasAColuna(grade, Tabela, Coluna);
        tela.show();
        QApplication::setActiveWindow(&tela);
        grade->setFocus();
        grade->setCurrentCell(0, 0);
        processa();
        c.abre(grade);
        processa();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor && grade->isAncestorOf(editor)) << "a célula não abriu o editor";
        EXPECT_EQ(editor->maxLength(), 12);
        if (std::string(c.abertura) == "tecla")
            digita(editor, QStringLiteral("0/04/2026"));
        else
            digita(editor, QStringLiteral("20/04/2026"));
        tecla(editor, Qt::Key_Return);
        processa();
        EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("20/04/2026"));
    }
}

// A binding to a column the schema does not declare as text is a mistake found when the box is built.
TEST_F(CampoColuna, ColunaSemLarguraDeclaradaERecusada)
{
    QLineEdit e;
    for (const auto& [tabela, coluna] : {std::pair{"LogEventos", "semColuna"}, {"SemTabela", "dsEvento"}, {"LogEventos", "vlValor"}})
        EXPECT_THROW(limitaAColuna(&e, QString::fromLatin1(tabela), QString::fromLatin1(coluna)), zv::Erro) << tabela << '.' << coluna;
}

// A code box holds every code its column keeps (an INTEGER's nine digits, a text column's width),
// and is bound for the check over every screen; a column that keeps no code is a mistake found
// when the box is built.
TEST_F(CampoColuna, CaixaDeCodigoTemOsDigitosDaColuna)
{
    const struct {
        const char* tabela;
        const char* coluna;
        int maximo;
    } casos[] = {{"LogEventos", "cdUsuario", 9}, {"LogEventos", "dsLancamento", 12}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        QWidget tela;
        auto* e = new QLineEdit(&tela);
        e->setMaxLength(6);
        limitaCodigoAColuna(e, QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna));
        tela.show();
        EXPECT_EQ(e->maxLength(), c.maximo);
        digita(e, QStringLiteral("12345678901234567890"));
        EXPECT_EQ(e->text(), QStringLiteral("12345678901234567890").left(c.maximo));
        EXPECT_EQ(colunaDoCampo(e), QString::fromLatin1(c.tabela) + QLatin1Char('.') + QString::fromLatin1(c.coluna));
    }
    QLineEdit e;
    EXPECT_THROW(limitaCodigoAColuna(&e, QStringLiteral("LogEventos"), QStringLiteral("vlValor")), zv::Erro);
    EXPECT_THROW(limitaCodigoAColuna(&e, QStringLiteral("LogEventos"), QStringLiteral("semColuna")), zv::Erro);
}

// A code read from a box is the whole code or none: never its first digits, never a number read
// out of something else.
TEST_F(CampoColuna, CodigoDoTextoInteiroOuNenhum)
{
    const struct {
        const char* texto;
        std::optional<int> codigo;
    } casos[] = {
        {"1234567", 1234567}, {" 42 ", 42}, {"000123", 123}, {"2147483647", 2147483647},
        {"", std::nullopt}, {"   ", std::nullopt}, {"12A", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt},
        {"1.234", std::nullopt}, {"12 34", std::nullopt}, {"2147483648", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(codigoDoTexto(QString::fromLatin1(c.texto)), c.codigo) << '"' << c.texto << '"';
    EXPECT_EQ(codigoDoTexto(QStringLiteral("١٢")), std::nullopt) << "digits of another script";
    EXPECT_EQ(mensagemCodigoInvalido(QStringLiteral("Produto"), QStringLiteral(" 12A ")),
              QStringLiteral("Código inválido em \"Produto\": 12A."));
}

} // namespace
