/*
 * Drives a sales window inside the MDI shell, by keyboard and clicks, against a test database, and
 * checks what the screen shows and what reaches the tables. Choosing a product and leaving the
 * quantity turns the entry into a grid row; the grid's texts then feed the total, and confirming
 * reads them back to write the launch, its items and a log event. The fixture creates the tables,
 * fixes the session's settings and the workstation clock, and opens one window per test. A closed
 * window is deleted by a deferred event, so closing tests watch it through a QPointer.
 */
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/MdMovimento.h"
#include "frame/shell/Principal.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteTelaMdi.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zv::teste;
using zv::Currency;
using zv::db::Consulta;

namespace {

// A small sales screen over ExemploPessoa and ExemploProduto: a product and a quantity make an
// item; the discount applies to the total; Confirmar records the launch.
class TFrmMvExemplo : public TFrmMdMovimento {
    Q_OBJECT
public:
    TFrmMvExemplo()
    {
        setObjectName(QStringLiteral("FrmMvExemplo"));
        setWindowTitle(QStringLiteral("Venda"));
        // The positions matter: Totaliza and BtnConfirmarClick read the grid by index, 0 for the
        // code, 2 for the quantity and 4 for the line total.
        defineColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                       QStringLiteral("Preço"), QStringLiteral("Total")});
        // The order fixes the stored type: BtnConfirmarClick writes index 1 as "O" and anything
        // else as "V".
        defineItensTipo({QStringLiteral("Venda"), QStringLiteral("Orçamento")});
    }

    // The base runs first because it moves the code combo to the chosen description; only then
    // does that combo hold the code to copy into EdtCdCodigo, which EdtQtdExit works from.
    void CbxDescricaoChange() override
    {
        TFrmMdMovimento::CbxDescricaoChange();
        EdtCdCodigo->setText(CbxCdDescricao->currentText());
    }
    // Same copy when the user picks by code, so EdtCdCodigo is filled whichever of the two combos
    // was used.
    void CbxCdDescricaoChange() override
    {
        TFrmMdMovimento::CbxCdDescricaoChange();
        EdtCdCodigo->setText(CbxCdDescricao->currentText());
    }
    // Leaving the quantity with a product chosen adds the item.
    void EdtQtdExit() override
    {
        // The base first pads the text to the configured decimals, so a typed "1,5" reaches the
        // grid as "1,500".
        TFrmMdMovimento::EdtQtdExit();
        const double qtd = EdtQtd->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        if (EdtCdCodigo->text().isEmpty() || qtd <= 0)
            return;
        // The price is read from the table at this moment, by product code; the screen has no
        // price field to take it from.
        const Currency preco = Currency::deVariant(zv::db::escalar(
            db(), QStringLiteral("SELECT vlPreco FROM ExemploProduto WHERE cdProduto = :p"), {{"p", EdtCdCodigo->text().toInt()}}));
        // Each line is rounded to cents before it is summed: 8,35 x 1,5 is 12,525 and becomes
        // 12,53. The total therefore agrees with the lines as displayed.
        const Currency total = (preco * qtd).arredondaFormatado(2);
        // The grid holds the item as text, and there is no other copy: the total and the saved
        // rows are both read back from these cells.
        AcrescentaItem({EdtCdCodigo->text(), CbxDescricao->currentText(), EdtQtd->text(), preco.formata(2), total.formata(2)});
        // Ready for the next product.
        CbxCdDescricao->setCurrentIndex(-1);
        CbxDescricao->setCurrentIndex(-1);
        // With the code empty, leaving the quantity again adds nothing, so an item is not entered
        // twice.
        EdtCdCodigo->clear();
        EdtQtd->setText(QStringLiteral("0,000"));
        // Has to follow AcrescentaItem, since the sum runs over the rows already in the grid.
        Totaliza();
        BtnConfirmar->setEnabled(true);
    }
    // The discount alters no row, so it is enough to sum the grid again with the new percentage.
    void EdtDescontoExit() override
    {
        TFrmMdMovimento::EdtDescontoExit();
        Totaliza();
    }
    // The base empties the launch, which leaves nothing to confirm. BtnConfirmarClick ends through
    // this same method, so the button also goes off after saving.
    void BtnCancelarClick() override
    {
        TFrmMdMovimento::BtnCancelarClick();
        BtnConfirmar->setEnabled(false);
    }
    void BtnConfirmarClick() override
    {
        // Opened before the number is taken, so the key, the header, the items and the log event
        // all come under the one confirma() below.
        zv::db::Transacao t(db());
        const qint64 numero = zv::db::proximaChave(db(), QStringLiteral("ExemploMov"), QStringLiteral("nrLancto"));
        // The person comes from the code combo, not the name, because two people may share a name.
        // The date is the one in the field, not the clock's.
        Consulta(db(), QStringLiteral("INSERT INTO ExemploMov (nrLancto, dtLancto, cdPessoa, dsTipo, vlTotal) "
                                      "VALUES (:n, :d, :p, :t, :v)"))
            .executa({{"n", numero}, {"d", DtLancto->date()}, {"p", CbxCdNome->currentText().toInt()},
                      {"t", RgTipoIndice() == 1 ? QStringLiteral("O") : QStringLiteral("V")}, {"v", Total().paraVariant()}});
        // One statement serves for the whole launch and is run once per grid row with new values.
        Consulta item(db(), QStringLiteral("INSERT INTO ExemploMovItem (nrLancto, nrItem, cdProduto, nrQtd, vlTotal) "
                                           "VALUES (:n, :i, :p, :q, :v)"));
        // CelulaGrid takes the column first and counts items from 1, while SgDados->item() takes
        // the row first and counts from 0. The same r becomes nrItem, which with nrLancto forms
        // the table's key.
        for (int r = 1; r <= QuantidadeItens(); ++r)
            item.executa({{"n", numero}, {"i", r}, {"p", CelulaGrid(SgDados, 0, r).toInt()},
                          {"q", CelulaGrid(SgDados, 2, r).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()},
                          {"v", Currency::deTexto(CelulaGrid(SgDados, 4, r)).paraVariant()}});
        // Total() is read from the field here, while the launch is still on the screen;
        // BtnCancelarClick below resets it.
        GravaEvento(QStringLiteral("Venda"), QString::number(numero), QStringLiteral("15"), Total());
        t.confirma();
        zv::mensagens().informa(QStringLiteral("Lançamento %1 gravado!").arg(numero));
        BtnCancelarClick();
    }

    // Reads the total back from the displayed text, so the amount saved is the rounded one the
    // user saw.
    Currency Total() const { return Currency::deTexto(EdtTotal->text()); }
    // SgDados->rowCount() can't tell an empty grid from one with a single item, as it is 1 in both
    // cases; tests that need the difference ask here.
    int QuantidadeItensVisiveis() const { return QuantidadeItens(); }

protected:
    void FormCreate() override
    {
        TFrmMdMovimento::FormCreate();
        // Both combos are filled from the same rows, so equal indexes mean the same person.
        // Ordering by code fixes the positions the tests count on: 0 is 10, 1 is 20, 2 is 30 and 3
        // is 40.
        Consulta pessoas(db(), QStringLiteral("SELECT cdPessoa, nmPessoa FROM ExemploPessoa ORDER BY cdPessoa"));
        PreencheParalelos(CbxCdNome, CbxNome, pessoas.executa());
        Consulta produtos(db(), QStringLiteral("SELECT cdProduto, dsProduto FROM ExemploProduto ORDER BY cdProduto"));
        PreencheParalelos(CbxCdDescricao, CbxDescricao, produtos.executa());
        EdtOperador->setText(EstadoLogin().nmUsuario);
        defineRgTipoIndice(0);
    }

private:
    // Adds up the line totals in column 4 and takes off the discount, a percentage of the sum
    // rounded to cents by itself. With 62,33 and 10, the discount is 6,233, rounded to 6,23, and
    // the total 56,10. An empty discount counts as 0.
    void Totaliza()
    {
        Currency soma;
        for (int r = 1; r <= QuantidadeItens(); ++r)
            soma += Currency::deTexto(CelulaGrid(SgDados, 4, r));
        const double desconto = EdtDesconto->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        EdtTotal->setText((soma - (soma * desconto / Currency::deInteiro(100)).arredondaFormatado(2)).formata(2));
    }
};

} // namespace

// Opens a fresh window over example tables for each test and offers helpers that work it as a user
// would, through focus and keys, so that the screen's own leave and change handlers do the work.
class Movimento : public TesteTelaMdi {
protected:
    void SetUp() override
    {
        TesteTelaMdi::SetUp();
        // The names 30 and 40 are equal on purpose, for the test of namesakes. ON CONFLICT DO
        // NOTHING lets the inserts pass over rows that already exist.
        criaTabelas("CREATE TABLE ExemploPessoa (cdPessoa INTEGER NOT NULL PRIMARY KEY, nmPessoa VARCHAR(40) NOT NULL);\n"
                    "CREATE TABLE ExemploProduto (cdProduto INTEGER NOT NULL PRIMARY KEY, dsProduto VARCHAR(40) NOT NULL,"
                    " vlPreco NUMERIC(19,4) NOT NULL);\n"
                    "CREATE TABLE ExemploMov (nrLancto INTEGER NOT NULL PRIMARY KEY, dtLancto DATE, cdPessoa INTEGER,"
                    " dsTipo VARCHAR(1), vlTotal NUMERIC(19,4));\n"
                    "CREATE TABLE ExemploMovItem (nrLancto INTEGER NOT NULL, nrItem INTEGER NOT NULL, cdProduto INTEGER,"
                    " nrQtd DOUBLE, vlTotal NUMERIC(19,4), PRIMARY KEY (nrLancto, nrItem));\n"
                    "INSERT INTO ExemploPessoa (cdPessoa, nmPessoa) VALUES (10, 'Ana Prado') ON CONFLICT DO NOTHING;\n"
                    "INSERT INTO ExemploPessoa (cdPessoa, nmPessoa) VALUES (20, 'Bruno Reis') ON CONFLICT DO NOTHING;\n"
                    "INSERT INTO ExemploPessoa (cdPessoa, nmPessoa) VALUES (30, 'Carla Dias') ON CONFLICT DO NOTHING;\n"
                    "INSERT INTO ExemploPessoa (cdPessoa, nmPessoa) VALUES (40, 'Carla Dias') ON CONFLICT DO NOTHING;\n"
                    "INSERT INTO ExemploProduto (cdProduto, dsProduto, vlPreco) VALUES (101, 'Arroz 5 kg', 24.9) ON CONFLICT DO NOTHING;\n"
                    "INSERT INTO ExemploProduto (cdProduto, dsProduto, vlPreco) VALUES (102, 'Feijão 1 kg', 8.35) ON CONFLICT DO NOTHING;\n"
                    "INSERT INTO ExemploProduto (cdProduto, dsProduto, vlPreco) VALUES (103, 'Café 500 g', 17.99) ON CONFLICT DO NOTHING;\n");
        EstadoLogin().nmUsuario = QStringLiteral("CAIXA1");
        // The number of decimals is kept in two places, the configuration and the CasasQtd field;
        // the tests change both together so they can't disagree.
        EstadoLogin().defineConfiguracao(QStringLiteral("CasasQtd"), 3);
        EstadoLogin().CasasQtd = 3;
        // The run date was read from the server; the workstation's clock says otherwise.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 4, 20), QTime(9, 0)));
        // Created after the tables and the clock are ready, because FormCreate fills the combos
        // from the database.
        m_tela = new TFrmMvExemplo;
        m_tela->mostra();
        processa();
    }

    // Chooses the n-th entry of a combo with the keyboard, from nothing selected.
    static void escolhe(QComboBox* c, int n)
    {
        // The box needs the focus for the keys to reach it. From index -1 the first Down lands on
        // entry 0, so entry n takes n + 1 presses: three for entry 2.
        c->setFocus();
        for (int i = 0; i <= n; ++i)
            tecla(c, Qt::Key_Down);
    }
    // Types a quantity and leaves the field.
    void quantidade(const QString& texto)
    {
        // Emptied first so that the typed text replaces the old one instead of joining it. Moving
        // the focus to the discount is what makes the screen run its leave handler.
        m_tela->EdtQtd->clear();
        digita(m_tela->EdtQtd, texto);
        m_tela->EdtDesconto->setFocus(Qt::TabFocusReason);
        processa();
    }
    // The product is a position in the list and not a code: 0 is 101, 1 is 102 and 2 is 103. It
    // works repeatedly because EdtQtdExit puts the combo back to nothing selected.
    void item(int produto, const QString& qtd)
    {
        escolhe(m_tela->CbxDescricao, produto);
        quantidade(qtd);
    }

    // A plain pointer, which is not reset when the window deletes itself; after closing, it must
    // not be used until it is given a new window.
    TFrmMvExemplo* m_tela = nullptr;
};

// Checks the state on opening, then that each pair of combos moves together in both directions.
TEST_F(Movimento, AbreComADataDoServidorEOsCodigosAcompanhamOsNomes)
{
    ASSERT_NE(m_tela->janelaMdi(), nullptr);
    EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), QStringLiteral("Venda"));
    // March 16 is the server's date; the fixture set the workstation to April 20, so the two can't
    // be confused.
    EXPECT_EQ(m_tela->DtLancto->date(), QDate(2026, 3, 16));
    EXPECT_EQ(m_tela->EdtQtd->text(), QStringLiteral("0,000"));
    EXPECT_EQ(m_tela->EdtTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(m_tela->LblTroco->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(m_tela->BtnConfirmar->isEnabled());
    EXPECT_TRUE(m_tela->EdtTotal->isReadOnly());
    EXPECT_FALSE(m_tela->EdtOperador->isEnabled());
    EXPECT_TRUE(m_tela->EdtCdCodigo->isHidden());
    // An empty grid still shows one blank row.
    EXPECT_EQ(m_tela->SgDados->rowCount(), 1);
    EXPECT_EQ(m_tela->BtnCheque->text(), QStringLiteral("C&heque Ap."));

    escolhe(m_tela->CbxNome, 2);
    EXPECT_EQ(m_tela->CbxNome->currentText(), QStringLiteral("Carla Dias"));
    EXPECT_EQ(m_tela->CbxCdNome->currentText(), QStringLiteral("30"));
    // Up in the code combo goes from 30 to 20, and the name has to follow.
    tecla(m_tela->CbxCdNome, Qt::Key_Up);
    EXPECT_EQ(m_tela->CbxNome->currentText(), QStringLiteral("Bruno Reis"));
    // No name selected: the code stays as it was.
    m_tela->CbxNome->setCurrentIndex(-1);
    // Calls the handler directly, so the case of nothing selected is exercised whatever the index
    // change itself has triggered.
    m_tela->CbxNomeChange();
    EXPECT_EQ(m_tela->CbxCdNome->currentText(), QStringLiteral("20"));
    // A name typed in full selects it on leaving the box.
    m_tela->CbxNome->lineEdit()->clear();
    // Typed in lower case on purpose: the match with "Ana Prado" ignores case.
    digita(m_tela->CbxNome->lineEdit(), QStringLiteral("ana prado"));
    m_tela->EdtQtd->setFocus(Qt::TabFocusReason);
    processa();
    EXPECT_EQ(m_tela->CbxCdNome->currentText(), QStringLiteral("10"));

    escolhe(m_tela->CbxDescricao, 1);
    EXPECT_EQ(m_tela->CbxCdDescricao->currentText(), QStringLiteral("102"));
    tecla(m_tela->CbxCdDescricao, Qt::Key_Down);
    EXPECT_EQ(m_tela->CbxDescricao->currentText(), QStringLiteral("Café 500 g"));
}

// Two people of one name: the second one chosen from the list stays chosen when the user presses
// Enter in the name box or leaves it, and the launch is his.
TEST_F(Movimento, DoisDeUmNomeFicaOEscolhido)
{
    // Entry 3 is the second Carla Dias, code 40. A search by name alone would stop at the first,
    // code 30, and that is what Enter and leaving the box must not do.
    escolhe(m_tela->CbxNome, 3);
    EXPECT_EQ(m_tela->CbxCdNome->currentText(), QStringLiteral("40"));
    tecla(m_tela->CbxNome, Qt::Key_Return);
    EXPECT_EQ(m_tela->CbxCdNome->currentText(), QStringLiteral("40"));
    m_tela->EdtQtd->setFocus(Qt::TabFocusReason);
    processa();
    EXPECT_EQ(m_tela->CbxCdNome->currentText(), QStringLiteral("40"));
    item(0, QStringLiteral("1"));
    clica(m_tela->BtnConfirmar);
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa FROM ExemploMov WHERE nrLancto = 1")).toInt(), 40);
}

TEST_F(Movimento, QuantidadeSegueAsCasasConfiguradas)
{
    struct Caso { int casas; const char* digitado; const char* mostrado; };
    // At least the configured decimals (the default two for a setting out of range) and never fewer
    // than the typed quantity has.
    const Caso casos[] = {{2, "3", "3,00"}, {0, "3", "3,00"}, {3, "2,5", "2,500"}, {1, "7,25", "7,25"},
                          {4, "-2", "-2,0000"}, {5, "1.5", "1,50000"}, {6, "4", "4,00"}, {2, "12345678,375", "12345678,375"}};
    // No product is chosen, so EdtQtdExit formats the text without adding an item, and even the
    // negative quantity can be shown. Settings 0 and 6 fall outside the range and give two
    // decimals; 1 and 5 are used as they stand.
    for (const auto& c : casos) {
        EstadoLogin().defineConfiguracao(QStringLiteral("CasasQtd"), c.casas);
        EstadoLogin().CasasQtd = c.casas;
        quantidade(QString::fromUtf8(c.digitado));
        EXPECT_EQ(m_tela->EdtQtd->text(), QString::fromUtf8(c.mostrado)) << c.casas << " " << c.digitado;
    }
    // Only numeric keys reach the field.
    m_tela->EdtQtd->clear();
    // The letters are dropped one key at a time, while the digits around them stay.
    digita(m_tela->EdtQtd, QStringLiteral("1a2b"));
    EXPECT_EQ(m_tela->EdtQtd->text(), QStringLiteral("12"));
    // A text that is not a number stays as typed, refused naming the field, which keeps the focus.
    EstadoLogin().defineConfiguracao(QStringLiteral("CasasQtd"), 2);
    EstadoLogin().CasasQtd = 2;
    // Each key is acceptable by itself, so the text gets into the field; it is only on leaving
    // that the whole is found not to be a number.
    quantidade(QStringLiteral("1,2,3"));
    EXPECT_EQ(m_tela->EdtQtd->text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("\"1,2,3\" não é um valor válido no campo \"Quantidade\". Digite o valor "
                                                   "com vírgula antes dos decimais, por exemplo 1.234,5."));
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtQtd);
    // Emptied before moving on, or leaving the field for the total would be refused again.
    m_tela->EdtQtd->clear();
    // An empty total becomes 0 when left.
    m_tela->EdtTotal->setFocus();
    m_tela->EdtTotal->clear();
    m_tela->EdtQtd->setFocus(Qt::TabFocusReason);
    processa();
    EXPECT_EQ(m_tela->EdtTotal->text(), QStringLiteral("0"));
}

TEST_F(Movimento, ItensTotaisECancelarLimpaOLancamento)
{
    escolhe(m_tela->CbxNome, 0);
    // Two at 24,90 make 49,80, and 1,5 at 8,35 make 12,53 after rounding: 62,33 together.
    item(0, QStringLiteral("2"));
    item(1, QStringLiteral("1,5"));
    ASSERT_EQ(m_tela->SgDados->rowCount(), 2);
    EXPECT_EQ(m_tela->SgDados->item(1, 1)->text(), QStringLiteral("Feijão 1 kg"));
    EXPECT_EQ(m_tela->SgDados->item(1, 2)->text(), QStringLiteral("1,500"));
    EXPECT_EQ(m_tela->SgDados->item(1, 4)->text(), QStringLiteral("12,53"));
    EXPECT_EQ(m_tela->EdtTotal->text(), QStringLiteral("62,33"));
    m_tela->EdtDesconto->selectAll();
    digita(m_tela->EdtDesconto, QStringLiteral("10"));
    m_tela->EdtQtd->setFocus(Qt::TabFocusReason);
    processa();
    EXPECT_EQ(m_tela->EdtTotal->text(), QStringLiteral("56,10"));
    EXPECT_TRUE(m_tela->BtnConfirmar->isEnabled());
    // Filled by hand so that the check after cancelling proves the field was cleared.
    m_tela->EdtLancto->setText(QStringLiteral("123"));
    foto(m_principal, QStringLiteral("movimento-principal.png"));
    foto(m_tela, QStringLiteral("movimento-itens.png"));

    clica(m_tela->BtnCancelar);
    EXPECT_EQ(m_tela->SgDados->rowCount(), 1);
    // The blank row stays but has no cell objects, and the header below survives the clearing.
    EXPECT_EQ(m_tela->SgDados->item(0, 0), nullptr);
    EXPECT_EQ(m_tela->SgDados->horizontalHeaderItem(1)->text(), QStringLiteral("Descrição"));
    EXPECT_TRUE(m_tela->EdtLancto->text().isEmpty());
    // The name box can be typed in, so text could remain with no entry selected; index and text
    // are checked separately.
    EXPECT_EQ(m_tela->CbxNome->currentIndex(), -1);
    EXPECT_TRUE(m_tela->CbxNome->currentText().isEmpty());
    EXPECT_EQ(m_tela->CbxCdNome->currentIndex(), -1);
    EXPECT_EQ(m_tela->CbxDescricao->currentIndex(), -1);
    EXPECT_EQ(m_tela->CbxCdDescricao->currentIndex(), -1);
    EXPECT_TRUE(m_tela->EdtCdCodigo->text().isEmpty());
    EXPECT_EQ(m_tela->DtLancto->date(), QDate(2026, 4, 20)); // the workstation's date
    EXPECT_EQ(m_tela->EdtQtd->text(), QStringLiteral("0,000"));
    EXPECT_EQ(m_tela->EdtTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(m_tela->LblTroco->text(), QStringLiteral("0,00"));
}

// Follows one launch from the screen to the tables: three at 17,99 are 53,97, plus 24,90 gives
// 78,87. The product entered first, 103, must be item 1.
TEST_F(Movimento, ConfirmarGravaOLancamentoInteiro)
{
    escolhe(m_tela->CbxNome, 1);
    m_tela->defineRgTipoIndice(1);
    item(2, QStringLiteral("3"));
    item(0, QStringLiteral("1"));
    clica(m_tela->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Lançamento 1 gravado!"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa FROM ExemploMov WHERE nrLancto = 1")).toInt(), 20);
    EXPECT_EQ(um(QStringLiteral("SELECT dsTipo FROM ExemploMov WHERE nrLancto = 1")).toString(), QStringLiteral("O"));
    EXPECT_EQ(um(QStringLiteral("SELECT dtLancto FROM ExemploMov WHERE nrLancto = 1")).toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT vlTotal FROM ExemploMov WHERE nrLancto = 1"))), Currency::deTexto(QStringLiteral("78,87")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploMovItem WHERE nrLancto = 1")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT cdProduto FROM ExemploMovItem WHERE nrLancto = 1 AND nrItem = 1")).toInt(), 103);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Venda' AND dsLancamento = '1' AND cdUsuario = 7")).toInt(), 1);
    // The screen is ready for the next launch.
    EXPECT_EQ(m_tela->SgDados->rowCount(), 1);
    EXPECT_FALSE(m_tela->BtnConfirmar->isEnabled());
}

TEST_F(Movimento, SairFechaEAvisaQuemAbriu)
{
    int avisos = 0;
    QObject::connect(m_tela, &TTelaMdi::fechado, [&] { ++avisos; });
    QPointer<TFrmMvExemplo> tela = m_tela;
    clica(m_tela->BtnSair);
    // The window is deleted by a deferred event, which is delivered here explicitly; until then
    // the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(tela.isNull());
}

TEST_F(Movimento, FecharComLancamentoPelaMetadePerguntaSeSalva)
{
    using B = zv::Mensagens::Botao;
    // Nothing typed: the window closes without a question.
    {
        // Uses up the window opened by the fixture. The loop below opens its own, one for each
        // answer.
        QPointer<TFrmMvExemplo> tela = m_tela;
        clica(m_tela->BtnSair);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tela.isNull());
        EXPECT_TRUE(mensagens().textos().isEmpty());
    }
    struct Caso {
        const char* nome;
        B resposta;
        bool fecha;
        int lancamentos;
    };
    // The order matters because the launches are counted over the whole table: the first two
    // answers write none, so the count goes 0, 0, 1.
    const Caso casos[] = {
        {"Cancelar mantém a janela e os itens", B::Cancelar, false, 0},
        {"Não descarta o lançamento", B::Nao, true, 0},
        {"Sim confirma o lançamento e fecha", B::Sim, true, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_tela = new TFrmMvExemplo;
        m_tela->mostra();
        processa();
        QPointer<TFrmMvExemplo> tela = m_tela;
        escolhe(m_tela->CbxNome, 0);
        item(0, QStringLiteral("2"));
        ASSERT_EQ(m_tela->SgDados->rowCount(), 1);
        mensagens().limpa();
        // The answer is queued before closing, since the question is asked during close().
        // Clearing the record just before makes that question the first one in it.
        mensagens().responde({c.resposta});
        m_tela->janelaMdi()->close();
        processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the first message is examined, because the answer Sim also brings the notice that
        // the launch was saved.
        ASSERT_FALSE(mensagens().registros().empty());
        EXPECT_EQ(mensagens().registros().front().texto, QStringLiteral("Deseja salvar as alterações antes de fechar?"));
        EXPECT_TRUE(mensagens().registros().front().comCancelar);
        EXPECT_EQ(tela.isNull(), c.fecha);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploMov")).toInt(), c.lancamentos);
        if (!tela)
            continue;
        // Reached only after Cancelar. The item must still be there, and the window is then closed
        // with Não so that it writes nothing and doesn't stay open into the next case.
        EXPECT_EQ(tela->QuantidadeItensVisiveis(), 1);
        mensagens().responde({B::Nao});
        tela->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Movimento, SairDoSistemaPerguntaPeloLancamentoAberto)
{
    using B = zv::Mensagens::Botao;
    QPointer<TFrmMvExemplo> tela = m_tela;
    item(1, QStringLiteral("1"));
    mensagens().limpa();
    // Yes to leaving the program, then Cancel on the half-typed launch: the program stays.
    mensagens().responde({B::Sim, B::Cancelar});
    // close() returns false when the shell stays open. The open launch has a veto even after the
    // user agreed to leave.
    EXPECT_FALSE(m_principal->close());
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Position 0 is the question about leaving the program, so the one about the launch is at 1.
    EXPECT_EQ(mensagens().textos().value(1), QStringLiteral("Deseja salvar as alterações antes de fechar?"));
    ASSERT_FALSE(tela.isNull());
    EXPECT_EQ(tela->QuantidadeItensVisiveis(), 1);
    mensagens().responde({B::Nao});
    tela->fecha();
}

#include "tst_mdmovimento.moc"
