// The batch dialog of a receipt item ("Lotes"): a typed batch stored in stock units (and in
// purchase units by the item's factor) up to IteLote, a registry batch changed to a wanted total,
// the required batch number, the in-memory search and the move to the next item.
#include "receipt/entrada/LotesTemporarios.h"
#include "receipt/lotes/FormLotesEntrada.h"
#include "receipt/lotes/LotesDoItem.h"
#include "receipt/entrada/CamposEntrada.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"
#include "platform/ui/FiltroTeclado.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace zv::recebimento;

namespace {

class LotesEntrada : public zv::teste::EntradaTelaTeste {
protected:
    void TearDown() override
    {
        dialogo.reset();
        EntradaTelaTeste::TearDown();
    }

    // The dialog on grid row `linha` of the receipt screen (items by the screen's grid).
    void abreDialogo(int linha, double fator = 1)
    {
        TfrmLotesEntrada::FonteItem fonte = [this, fator](int l) -> std::optional<ItemDoLote> {
            const QString codigo = celula(tela->SgDados, l, 0);
            if (l < 1 || codigo.isEmpty())
                return std::nullopt;
            return ItemDoLote{codigo, celula(tela->SgDados, l, 1), fator};
        };
        dialogo = std::make_unique<TfrmLotesEntrada>(tela->lotes(), fonte, linha, tela.get());
    }
    // Novo, the batch and its quantity typed, Salvar.
    void novoLote(const QString& lote, const QString& qtd)
    {
        dialogo->btnNovoClick();
        dialogo->edtLote->setText(lote);
        dialogo->edtQuantidade->setText(qtd);
        dialogo->edtQuantidadeChange();
        dialogo->btnSalvarClick();
    }
    std::optional<LoteTemporario> temporario(const QString& produto, const QString& lote, int item)
    {
        for (const LoteTemporario& l : tela->lotes().lotes())
            if (l.cdProduto == produto && l.nrLote == lote && l.cdIteLcto == item)
                return l;
        return std::nullopt;
    }
    bool disse(const QString& texto) { return mensagens().textos().join(QLatin1Char('\n')).contains(texto); }

    std::unique_ptr<TfrmLotesEntrada> dialogo;
};

} // namespace

// A new batch of 24 on an item whose purchase unit holds 12: 24 in stock units, 2 purchase units;
// the receipt's save takes it to IteLote with 24.
TEST_F(LotesEntrada, NovoLoteGuardaQuantidadeDigitadaAteOCadastro)
{
    abre();
    cabecalho(QStringLiteral("300"), QStringLiteral("120,00"));
    const int linha = item(1, QStringLiteral("24,000"), QStringLiteral("5,00"));
    abreDialogo(linha, 12);
    EXPECT_EQ(dialogo->lblItem->text(), QStringLiteral("1 - ARROZ"));
    novoLote(QStringLiteral("L24"), QStringLiteral("24"));
    const auto t = temporario(QStringLiteral("1"), QStringLiteral("L24"), linha);
    ASSERT_TRUE(t.has_value());
    EXPECT_DOUBLE_EQ(t->nrQtd, 24);
    EXPECT_DOUBLE_EQ(t->nrQtdEntrada, 2);
    ASSERT_EQ(dialogo->linhas().size(), 1);
    EXPECT_EQ(dialogo->linhas().first().origem, QStringLiteral("Entrada"));
    EXPECT_EQ(dialogo->edtQuantAposConfirmacao->text(), QStringLiteral("24,00"));
    dialogo->resize(760, 440);
    zv::teste::foto(dialogo.get(), QStringLiteral("lotes_entrada.png"));
    // A later change of the item's factor keeps the batch's stock quantity.
    tela->lotes().AtualizarFatorLoteTemporario(QStringLiteral("1"), linha, 12);
    EXPECT_DOUBLE_EQ(temporario(QStringLiteral("1"), QStringLiteral("L24"), linha)->nrQtd, 24);

    mensagens().responde({true, false});
    tela->BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtd FROM IteLote WHERE dslancamento = '300' AND nrLote = 'L24'")).toDouble(), 24);
}

// An empty batch number is refused and nothing is stored.
TEST_F(LotesEntrada, LoteSemNumeroRecusado)
{
    abre();
    const int linha = item(1, QStringLiteral("5,000"), QStringLiteral("5,00"));
    abreDialogo(linha);
    novoLote(QStringLiteral("   "), QStringLiteral("5"));
    EXPECT_TRUE(disse(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    EXPECT_TRUE(tela->lotes().lotes().isEmpty());
    EXPECT_TRUE(dialogo->btnSalvar->isEnabled());
}

// The registry holds 10 of L1: changing that "Cadastro" row to 15 stores 5 for the item and shows 15;
// a new L2 typed with 4 shows 4,000 while typing; deleting a "Cadastro" row removes that batch from
// every item of the product.
TEST_F(LotesEntrada, LoteDoCadastroRecebeADiferenca)
{
    sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, nrqtd, dslancamento, cdpessoa, dsstatus, Validade) VALUES "
                       "(1, 'L1', 10, '90', 10, 'C', '2027-03-31')"));
    abre();
    const int linha = item(1, QStringLiteral("5,000"), QStringLiteral("5,00"));
    item(1, QStringLiteral("2,000"), QStringLiteral("5,00"));
    abreDialogo(linha);
    ASSERT_EQ(dialogo->linhas().size(), 1);
    EXPECT_EQ(dialogo->linhas().first().origem, QStringLiteral("Cadastro"));
    dialogo->grdLotes->setCurrentCell(0, 1);
    dialogo->btnAlterarClick();
    EXPECT_TRUE(dialogo->alterandoLoteDoCadastro);
    EXPECT_FALSE(dialogo->edtLote->isEnabled());
    dialogo->edtQuantidade->setText(QStringLiteral("15"));
    dialogo->edtQuantidadeChange();
    EXPECT_EQ(dialogo->edtQuantAposConfirmacao->text(), QStringLiteral("15,00"));
    dialogo->btnSalvarClick();
    EXPECT_DOUBLE_EQ(temporario(QStringLiteral("1"), QStringLiteral("L1"), linha)->nrQtd, 5);
    EXPECT_FALSE(dialogo->alterandoLoteDoCadastro);
    EXPECT_EQ(dialogo->linhas().at(dialogo->linhaAtual()).origem, QStringLiteral("Entrada"));
    EXPECT_EQ(dialogo->edtQuantAposConfirmacao->text(), QStringLiteral("15,00"));

    dialogo->btnNovoClick();
    dialogo->edtLote->setText(QStringLiteral("L2"));
    dialogo->edtQuantidade->setText(QStringLiteral("4"));
    dialogo->edtQuantidadeChange();
    EXPECT_EQ(dialogo->edtQuantAposConfirmacao->text(), QStringLiteral("4,00"));
    dialogo->btnCancelarClick();

    // L1 on the second item too; deleting the registry row takes it from both.
    tela->lotes().GravarLoteDigitado(QStringLiteral("1"), QStringLiteral("L1"), 2, 1, {}, {}, linha + 1);
    dialogo->btnVoltarClick();
    int cadastro = -1;
    for (int i = 0; i < dialogo->linhas().size(); ++i)
        if (dialogo->linhas()[i].doCadastro())
            cadastro = i;
    ASSERT_GE(cadastro, 0);
    dialogo->grdLotes->setCurrentCell(cadastro, 1);
    mensagens().responde({true});
    dialogo->btnExcluirClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma a exclusão do lote L1 ?")));
    EXPECT_TRUE(tela->lotes().lotes().isEmpty());
}

// The search runs over the rows listed: the batch number exactly (in any case, with or without
// accents), a typed date on the expiry or manufacture date; an empty text or an invalid date lists
// every row.
TEST_F(LotesEntrada, BuscaNaMemoria)
{
    QList<LinhaLoteItem> linhas;
    for (const auto& [lote, validade, fabricacao] : {std::tuple{"L1", QDate(2027, 1, 31), QDate(2026, 1, 5)},
                                                     std::tuple{"L2", QDate(2027, 2, 28), QDate(2026, 1, 5)},
                                                     std::tuple{"X' OR 1=1", QDate(2027, 3, 31), QDate(2026, 2, 1)}}) {
        LinhaLoteItem l;
        l.lote = QString::fromLatin1(lote);
        l.validade = validade;
        l.fabricacao = fabricacao;
        linhas.append(l);
    }
    struct Caso {
        BuscaLote campo;
        const char* texto;
        QStringList esperado;
    };
    const QStringList todos{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("X' OR 1=1")};
    const Caso casos[] = {
        {BuscaLote::Numero, "L2", {QStringLiteral("L2")}},
        {BuscaLote::Numero, "l2", {QStringLiteral("L2")}},
        {BuscaLote::Numero, "x' or 1=1", {QStringLiteral("X' OR 1=1")}},
        {BuscaLote::Numero, "X' OR 1=1", {QStringLiteral("X' OR 1=1")}},
        {BuscaLote::Numero, "L", {}},
        {BuscaLote::Numero, "", todos},
        {BuscaLote::Validade, "28/02/2027", {QStringLiteral("L2")}},
        {BuscaLote::Fabricacao, "05/01/2026", {QStringLiteral("L1"), QStringLiteral("L2")}},
        {BuscaLote::Validade, "31/02/2024", todos},
    };
    for (const Caso& c : casos) {
        QStringList achados;
        for (const LinhaLoteItem& l : filtraLotes(linhas, c.campo, QString::fromLatin1(c.texto)))
            achados << l.lote;
        EXPECT_EQ(achados, c.esperado) << c.texto;
    }
}

// "Próximo Produto" moves to the next grid row with a product; a batch saved then belongs to it.
TEST_F(LotesEntrada, ProximoProduto)
{
    abre();
    const int primeira = item(1, QStringLiteral("5,000"), QStringLiteral("5,00"));
    const int segunda = item(2, QStringLiteral("3,000"), QStringLiteral("4,00"));
    abreDialogo(primeira);
    dialogo->ProximoProdutoClick();
    EXPECT_EQ(dialogo->LinhaItemLote, segunda);
    EXPECT_EQ(dialogo->lblItem->text(), QStringLiteral("2 - FEIJAO"));
    novoLote(QStringLiteral("F1"), QStringLiteral("3"));
    EXPECT_TRUE(temporario(QStringLiteral("2"), QStringLiteral("F1"), segunda).has_value());
    // No row after the last: it stays.
    dialogo->ProximoProdutoClick();
    EXPECT_EQ(dialogo->LinhaItemLote, segunda);
    dialogo->ProdutoAnteriorClick();
    EXPECT_EQ(dialogo->LinhaItemLote, primeira);
    EXPECT_TRUE(dialogo->linhas().isEmpty());
}

// Ctrl+P and Ctrl+A move to the next and the previous item from any box of the dialog: the search
// box gives Ctrl+A (select all) up to the dialog's "Produto Anterior".
TEST_F(LotesEntrada, CtrlPECtrlADeDentroDaBusca)
{
    zv::FiltroTeclado::instala(); // the program's keyboard hook
    const auto semEnter = qScopeGuard([] { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); });
    abre();
    const int primeira = item(1, QStringLiteral("5,000"), QStringLiteral("5,00"));
    const int segunda = item(2, QStringLiteral("3,000"), QStringLiteral("4,00"));
    abreDialogo(primeira);
    dialogo->show();
    QApplication::setActiveWindow(dialogo.get());
    zv::teste::digita(dialogo->edtBusca, QStringLiteral("F"));
    zv::teste::tecla(dialogo->edtBusca, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogo->LinhaItemLote, segunda);
    dialogo->edtBusca->setFocus();
    zv::teste::processa();
    zv::teste::tecla(dialogo->edtBusca, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dialogo->LinhaItemLote, primeira);
}

// The batch's quantity typed as the user does, Tab, Salvar: the largest quantity with its three
// decimals shown and kept whole; a malformed one refused naming the field, keeping the focus, and
// no batch stored with 0.
TEST_F(LotesEntrada, QuantidadeDigitadaInteiraOuRecusada)
{
    abre();
    const int linha = item(1, QStringLiteral("5,000"), QStringLiteral("5,00"));
    abreDialogo(linha);
    dialogo->show();
    QApplication::setActiveWindow(dialogo.get());
    const struct {
        const char* lote;
        const char* digitado;
        const char* mostrado;
        double guardado; // < 0: refused, nothing stored
    } casos[] = {{"LMAX", "12345678,375", "12345678,375", 12345678.375}, {"LRUIM", "250,,00", "250,,00", -1}, {"L7", "7,5", "7,5", 7.5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpa();
        zv::teste::clica(dialogo->btnNovo);
        dialogo->edtLote->setFocus(Qt::TabFocusReason);
        zv::teste::digita(dialogo->edtLote, QString::fromLatin1(c.lote));
        dialogo->edtQuantidade->setFocus(Qt::TabFocusReason);
        dialogo->edtQuantidade->selectAll();
        zv::teste::digita(dialogo->edtQuantidade, QString::fromLatin1(c.digitado));
        zv::teste::tecla(dialogo->edtQuantidade, Qt::Key_Tab);
        zv::teste::processa();
        const bool recusado = c.guardado < 0;
        if (recusado) {
            EXPECT_TRUE(disse(QStringLiteral("\"250,,00\""))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(disse(QStringLiteral("\"Quantidade\""))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), dialogo->edtQuantidade);
        }
        EXPECT_EQ(dialogo->edtQuantidade->text(), QString::fromLatin1(c.mostrado));
        zv::teste::clica(dialogo->btnSalvar);
        const auto t = temporario(QStringLiteral("1"), QString::fromLatin1(c.lote), linha);
        if (recusado) {
            EXPECT_FALSE(t.has_value()) << "a malformed quantity stored as " << t->nrQtd;
            zv::teste::clica(dialogo->btnCancelar);
        } else {
            ASSERT_TRUE(t.has_value());
            EXPECT_DOUBLE_EQ(t->nrQtd, c.guardado);
        }
    }
}
