// Reopening a saved receipt on the goods-receipt screen (BtnMdNovo): what is refused (rights,
// number, kind, not found, paid installments, vanished products), what comes back (every item
// "Salvo", the batches, the line's freight) and a second save that leaves the rows of the first.
#include "aftersale/cancelamento/CancelamentoLancamento.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/entrada/GravacaoEntrada.h"
#include "receipt/entrada/LotesTemporarios.h"
#include "receipt/lotes/FormLotesEntrada.h"
#include "receipt/entrada/ParcelasPagas.h"
#include "receipt/reabertura/ReaberturaEntrada.h"
#include "receipt/entrada/CamposEntrada.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

using namespace zv::recebimento;

namespace {

const QString MensagemRegravar = QStringLiteral("Caso você salve novamente este lançamento, e o mesmo já tenha financeiro, será criado "
                                                "um novo financeiro para ele substituindo o antigo.");

class Reabertura : public zv::teste::EntradaTelaTeste {
protected:
    void TearDown() override
    {
        GanchosEntrada::defineImprimeConferencia({});
        EntradaTelaTeste::TearDown();
    }

    void permite(const QString& tag, const QString& modos)
    {
        auto& linha = EstadoLogin().Permissoes[m_permissoes++];
        linha[0] = tag;
        const QString letras = QStringLiteral("NAEVIB");
        for (int i = 0; i < letras.size(); ++i)
            if (modos.contains(letras[i]))
                linha[i + 1] = QStringLiteral("X");
    }

    // Receipt 500 of supplier 10 (kind 0): 12 of product 1 in batches L1 (5) and L2 (7), 3 of product 2.
    void gravaEntrada(const QString& numero = QStringLiteral("500"))
    {
        abre();
        cabecalho(numero, QStringLiteral("72,00"));
        const int linha = item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
        item(2, QStringLiteral("3,000"), QStringLiteral("4,00"));
        tela->lotes().GravarLoteDigitado(QStringLiteral("1"), QStringLiteral("L1"), 5, 1, QDate(2027, 1, 31), QDate(2026, 1, 5), linha);
        tela->lotes().GravarLoteDigitado(QStringLiteral("1"), QStringLiteral("L2"), 7, 1, QDate(2027, 2, 28), QDate(2026, 1, 5), linha);
        mensagens().responde({true, false});
        tela->BtnConfirmarClick();
        ASSERT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")))
            << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        mensagens().limpa();
    }
    // Number and supplier typed, kind chosen, BtnMdNovo.
    void reabre(const QString& numero = QStringLiteral("500"), int tipo = 0)
    {
        // The kinds other than invoice and order list other persons: the supplier stays chosen.
        tela->CbxTipo->setCurrentIndex(tipo);
        if (tipo <= 1) {
            tela->cabecalhoEntrada->CbxTipoChange();
            escolhePessoa(10);
        }
        tela->EdtLancto->setText(numero);
        tela->pgReabertura->BtnMdNovoClick();
    }
    PedidoReabertura pedido(const QString& numero = QStringLiteral("500"), int tipo = 0)
    {
        PedidoReabertura p;
        p.nrLancto = numero;
        p.cdPessoa = 10;
        p.tipo = tipo;
        return p;
    }

    // What a save leaves of the receipt: its rows, stock, arrival and average cost.
    QStringList retrato()
    {
        QStringList r;
        for (const char* c : {"SELECT COUNT(*) FROM Lancto", "SELECT COUNT(*) FROM IteLcto", "SELECT COUNT(*) FROM Caixa",
                              "SELECT COUNT(*) FROM ImpressaoConferencia", "SELECT COUNT(*) FROM Parcela"})
            r << um(QString::fromLatin1(c)).toString();
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto, nrQtdReal, nrQtdContab, vlCustoMedio FROM Produto ORDER BY cdProduto"));
        q.executa();
        while (q.proxima())
            r << QStringLiteral("%1:%2:%3:%4").arg(q.valor(0).toString()).arg(q.valor(1).toDouble()).arg(q.valor(2).toDouble())
                     .arg(q.valor(3).toDouble());
        zv::db::Consulta l(db(), QStringLiteral("SELECT cdProduto, nrLote, nrqtd, dslancamento, cdIteLcto FROM IteLote "
                                                "ORDER BY cdProduto, nrLote, dslancamento"));
        l.executa();
        while (l.proxima())
            r << QStringLiteral("%1:%2:%3:%4:%5").arg(l.valor(0).toString(), l.valor(1).toString()).arg(l.valor(2).toDouble())
                     .arg(l.valor(3).toString(), l.valor(4).toString());
        return r;
    }
    // An installment of receipt 500 and, when `recibo`, a settlement's receipt line naming it.
    void parcela(const QString& documento, double amortizado, bool paga, bool recibo)
    {
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, "
                           "vlAmortizado, dtPagamento) VALUES ('500', 10, 'C', 1, :doc, 72, :venc, :amort, :pag)"),
            {{"doc", documento}, {"venc", QDate(2026, 4, 15)}, {"amort", amortizado},
             {"pag", paga ? QVariant(QDate(2026, 4, 15)) : QVariant(QMetaType(QMetaType::QDate))}});
        if (recibo) {
            const int n = um(QStringLiteral("INSERT INTO Recibo (cdPessoa, dtEmissao, vlValor) VALUES (10, :d, 72) RETURNING nrRecibo"),
                             {{"d", QDate(2026, 4, 15)}})
                              .toInt();
            sql(QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento, vlValorParcela) "
                               "VALUES (:n, '500', :doc, 72, 72)"),
                {{"n", n}, {"doc", documento}});
        }
    }

    int m_permissoes = 0;
};

} // namespace

// Reopened by number and supplier: every item "Salvo", the re-save message, the batches back in
// the receipt's store; saved again, rows, stock, arrival and average cost are the first save's,
// one more history row, and no before/after prices follow.
TEST_F(Reabertura, ReabreERegravaIgualAPrimeiraGravacao)
{
    permite(QStringLiteral("21"), QStringLiteral("A"));
    gravaEntrada();
    const QStringList primeira = retrato();
    const int historico = conta(QStringLiteral("SELECT COUNT(*) FROM LogEntrada"));

    reabre();
    EXPECT_TRUE(mensagens().contem(MensagemRegravar)) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(tela->vLocalizarNota);
    EXPECT_EQ(tela->vStatusGravado, QStringLiteral("C"));
    EXPECT_FALSE(tela->CbxTipo->isEnabled());
    EXPECT_FALSE(tela->CbxCdNome->isEnabled());
    EXPECT_EQ(tela->Lblitens->text(), QStringLiteral("2"));
    EXPECT_EQ(celula(tela->SgDados, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(celula(tela->SgDados, 2, 0), QStringLiteral("2"));
    for (int l = 1; l <= 2; ++l)
        EXPECT_EQ(celula(tela->SgDados, l, 21), QStringLiteral("Salvo")) << l;
    EXPECT_EQ(tela->EdtTotal->text(), QStringLiteral("72,00"));
    EXPECT_EQ(tela->EdtModelo->text(), QStringLiteral("01"));
    const QList<LoteTemporario> lotes = tela->lotes().lotes();
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_EQ(lotes[0].nrLote, QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(lotes[0].nrQtd, 5);
    EXPECT_EQ(lotes[1].cdIteLcto, 1);
    tela->resize(1280, 900);
    zv::teste::foto(tela.get(), QStringLiteral("entrada_reaberta.png"));

    std::optional<ReciboImpresso> impresso;
    GanchosEntrada::defineImprimeConferencia([&](QWidget*, const ReciboImpresso& r) { impresso = r; });
    mensagens().limpa();
    mensagens().responde({true, true});
    tela->BtnConfirmarClick();
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(retrato(), primeira);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEntrada")), historico + 1);
    ASSERT_TRUE(impresso.has_value());
    EXPECT_FALSE(impresso->anteseDepois);
    EXPECT_TRUE(impresso->cdsProdutos.isEmpty());
}

// Reopened here, then cancelled or saved again on another workstation before this save: the save
// is refused, says nothing was saved and to reopen it, and leaves what the other station left
// (never writing back a cancelled receipt, nor its own old copy over the newer one).
TEST_F(Reabertura, GravacaoRecusadaSeOutraEstacaoMudouAEntrada)
{
    permite(QStringLiteral("21"), QStringLiteral("A"));
    const auto cancela = [&](const QString& numero, bool propria) {
        zv::posvenda::PedidoCancelamento p;
        p.grupo = zv::posvenda::Grupo::Entradas;
        p.item = 0;
        p.lancamento = numero;
        p.cdPessoa = QStringLiteral("10");
        p.propria = propria;
        p.justificativa = QStringLiteral("Digitada errada");
        ASSERT_EQ(zv::posvenda::cancelaLancamento(db(), p), zv::posvenda::Desfecho::Cancelado)
            << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    };
    const struct {
        const char* nome;
        const char* numero;
        std::function<void(const QString&)> outraEstacao;
    } casos[] = {
        {"cancelada, emitida pelo fornecedor", "501", [&](const QString& n) { cancela(n, false); }},
        {"cancelada, emitida pela loja", "502", [&](const QString& n) { cancela(n, true); }},
        {"gravada de novo", "503",
         [&](const QString& n) {
             // The other station reopened it too, and saved 4 units of product 2 where there were 3.
             GravacaoSemFinanceiro g;
             g.nota = tela->getEntrada();
             QList<TItensEntrada> itens = g.nota.ListaItensNotaEntrada();
             itens[1].setqtd(4);
             g.nota.setListaItensNotaEntrada(itens);
             g.regravar = true;
             g.statusGravado = QStringLiteral("C");
             g.versaoGravada = reabreEntrada(db(), pedido(n)).versao;
             g.operador = 5;
             g.documento = n;
             GravaEntradaSemFinanceiro(g);
         }},
    };
    const auto estado = [&] {
        QStringList r = retrato();
        zv::db::Consulta q(db(), QStringLiteral("SELECT L.dsLancamento, COALESCE(L.dsCancelado, ''), I.cdProduto, I.nrQtd FROM Lancto L "
                                                "JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa "
                                                "AND I.dsStatus = L.dsStatus ORDER BY L.dsLancamento, I.cdIteLcto"));
        q.executa();
        while (q.proxima())
            r << QStringLiteral("%1:%2:%3:%4").arg(q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString())
                     .arg(q.valor(3).toDouble());
        return r;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString numero = QString::fromLatin1(c.numero);
        gravaEntrada(numero);
        reabre(numero);
        ASSERT_TRUE(tela->vLocalizarNota);
        c.outraEstacao(numero);
        const QStringList depois = estado();
        mensagens().limpa();
        mensagens().responde({true});
        tela->BtnConfirmarClick();
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")));
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(MsgEntradaAlterada))
            << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(estado(), depois);
    }
}

// A changed quantity meets the reloaded batches: 12 units in batches of 5 and 7 cannot become 10,
// and the stored receipt stays as it was.
TEST_F(Reabertura, LotesRecarregadosConferemQuantidadeAlterada)
{
    permite(QStringLiteral("21"), QStringLiteral("A"));
    gravaEntrada();
    const QStringList primeira = retrato();
    reabre();
    EXPECT_DOUBLE_EQ(tela->lotes().somaPorProduto().at(QStringLiteral("1")), 12);
    tela->SgDados->item(0, 2)->setText(QStringLiteral("10,0000"));
    mensagens().limpa();
    mensagens().responde({true, false});
    tela->BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Erro na quantidade dos lotes do produto de código 1\r\n"
                                                  "Quantidade do produto na entrada: 10\r\n"
                                                  "Quantidade do produto nos lotes: 12")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(retrato(), primeira);
}

// The refusals, each with its message and the screen left as it was.
TEST_F(Reabertura, Recusas)
{
    gravaEntrada();
    // Without the change right of the goods receipt.
    reabre();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    EXPECT_FALSE(tela->vLocalizarNota);

    permite(QStringLiteral("21"), QStringLiteral("A"));
    struct Caso {
        QString numero;
        int tipo;
        QString mensagem;
    };
    const Caso casos[] = {
        {QString(), 0, QStringLiteral("Para esta consulta você devera digitar o número do lançamento e selecionar o fornecedor!")},
        {QStringLiteral("500"), 2, QStringLiteral("Somente disponível para Nota Fiscal ou Pedido!")},
        // An order of that number and person is another document.
        {QStringLiteral("500"), 1, QStringLiteral("Lançamento não encontrado para este fornecedor!!!")},
        {QStringLiteral("501"), 0, QStringLiteral("Lançamento não encontrado para este fornecedor!!!")},
    };
    for (const Caso& c : casos) {
        mensagens().limpa();
        reabre(c.numero, c.tipo);
        EXPECT_TRUE(mensagens().contem(c.mensagem)) << c.numero.toStdString() << " " << c.tipo;
        EXPECT_FALSE(tela->vLocalizarNota);
        EXPECT_TRUE(tela->CbxTipo->isEnabled());
    }
    // A cancelled launch is never found.
    sql(QStringLiteral("UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = '500'"));
    EXPECT_EQ(reabreEntrada(db(), pedido()).situacao, EntradaReaberta::Situacao::NaoEncontrada);
}

// Installments paid since the save: a partial amortisation or a settlement's receipt line; the
// receipt's own payment at sight (no settlement line) does not count.
TEST_F(Reabertura, ParcelasPagasDepoisDaGravacao)
{
    gravaEntrada();
    parcela(QStringLiteral("500-A"), 72, true, false); // paid at sight by the receipt itself
    parcela(QStringLiteral("500-B"), 0, false, false);
    EXPECT_TRUE(parcelasPagas(db(), QStringLiteral("500"), 10, QStringLiteral("C")).isEmpty());
    EXPECT_EQ(reabreEntrada(db(), pedido()).situacao, EntradaReaberta::Situacao::Reaberta);

    parcela(QStringLiteral("500-C"), 20, false, false);
    parcela(QStringLiteral("500-D"), 72, true, true);
    EXPECT_EQ(parcelasPagas(db(), QStringLiteral("500"), 10, QStringLiteral("C")),
              (QStringList{QStringLiteral("500-C"), QStringLiteral("500-D")}));
    // Another person's or kind's installments are not this receipt's.
    EXPECT_TRUE(parcelasPagas(db(), QStringLiteral("500"), 11, QStringLiteral("C")).isEmpty());
    EXPECT_TRUE(parcelasPagas(db(), QStringLiteral("500"), 10, QStringLiteral("D")).isEmpty());

    permite(QStringLiteral("21"), QStringLiteral("A"));
    reabre();
    EXPECT_FALSE(tela->vLocalizarNota);
    EXPECT_TRUE(mensagens().textos().join(QLatin1Char(' ')).contains(QStringLiteral("500-C, 500-D")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
}

// Paid between the reopening and the second save: the save checks again inside its transaction
// and writes nothing; the installment and its settlement stay.
TEST_F(Reabertura, GravacaoConfereParcelasDeNovo)
{
    permite(QStringLiteral("21"), QStringLiteral("A"));
    gravaEntrada();
    const QStringList primeira = retrato();
    reabre();
    ASSERT_TRUE(tela->vLocalizarNota);
    parcela(QStringLiteral("500-B"), 72, true, true);
    mensagens().limpa();
    mensagens().responde({true, false});
    tela->BtnConfirmarClick();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")));
    EXPECT_TRUE(mensagens().textos().join(QLatin1Char(' ')).contains(QStringLiteral("500-B")));
    QStringList agora = retrato();
    EXPECT_EQ(agora.mid(0, 4), primeira.mid(0, 4));
    EXPECT_EQ(agora.mid(5), primeira.mid(5));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsDocumento = '500-B' AND dtPagamento IS NOT NULL")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteRecibo WHERE dsDocumento = '500-B'")), 1);
}

// An item whose product was deleted would vanish from the receipt: the reopening names it instead.
TEST_F(Reabertura, ProdutoExcluidoRecusa)
{
    aceitaOrfaos(); // the product is removed with a bare statement, its rows left
    permite(QStringLiteral("21"), QStringLiteral("A"));
    gravaEntrada();
    sql(QStringLiteral("DELETE FROM ItePromocao WHERE cdProduto = 2"));
    sql(QStringLiteral("DELETE FROM Produto WHERE cdProduto = 2"));
    reabre();
    EXPECT_FALSE(tela->vLocalizarNota);
    EXPECT_TRUE(mensagens().textos().join(QLatin1Char(' ')).contains(QStringLiteral("item 2 (produto 2)")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(celula(tela->SgDados, 1, 0).isEmpty());
}

// The item's freight is the line's: with a freight bill of 10,00, invoice freight 0, products 100,00
// and 4 units at 5,00 it is 2,0000 (0,50 a unit); without a bill it is the stored one. Stored
// expenses of the line come back per unit; freight code "9" is "Sem Frete".
TEST_F(Reabertura, FreteDaLinhaEDespesasPorUnidade)
{
    gravaEntrada();
    sql(QStringLiteral("UPDATE Lancto SET vlFreteConhecimento = 10, vlFrete = 0, vlvalorProd = 100, nrFrete = '9' WHERE dsLancamento = '500'"));
    sql(QStringLiteral("UPDATE IteLcto SET nrQtd = 4, vlUnitario_Bruto = 5, vlFrete = 7, vlDespAcessorias = 6 WHERE cdProduto = 1"));
    EntradaReaberta r = reabreEntrada(db(), pedido());
    ASSERT_EQ(r.situacao, EntradaReaberta::Situacao::Reaberta) << r.mensagem.toStdString();
    EXPECT_EQ(r.indiceFrete, 3);
    EXPECT_EQ(r.itens[0].vlFrete(), zv::Currency::deTexto(QStringLiteral("2,0000")));
    EXPECT_EQ(r.itens[0].vlDespesasAcc(), zv::Currency::deTexto(QStringLiteral("1,50")));
    EXPECT_EQ(r.itens[0].flag(), QStringLiteral("Salvo"));

    sql(QStringLiteral("UPDATE Lancto SET vlFreteConhecimento = 0 WHERE dsLancamento = '500'"));
    r = reabreEntrada(db(), pedido());
    EXPECT_EQ(r.itens[0].vlFrete(), zv::Currency::deTexto(QStringLiteral("7")));
}

// A purchase of 12,375 kg entered as 12 units (factor 0,969697) reopens with both figures whole, and
// a save that changed nothing stores them as they were, not 12,38 and 0,97.
TEST_F(Reabertura, QuantidadeDaNotaEFatorVoltamInteiros)
{
    gravaEntrada();
    sql(QStringLiteral("UPDATE IteLcto SET CONV_QTD = 12.375, CONV_CADA_EMBALAGEM = 0.969697 WHERE cdProduto = 1"));
    EntradaReaberta r = reabreEntrada(db(), pedido());
    ASSERT_EQ(r.situacao, EntradaReaberta::Situacao::Reaberta) << r.mensagem.toStdString();
    EXPECT_DOUBLE_EQ(r.itens[0].qtd_Compra(), 12.375);
    EXPECT_DOUBLE_EQ(r.itens[0].fatorConversao(), 0.969697);

    permite(QStringLiteral("21"), QStringLiteral("A"));
    reabre();
    mensagens().limpa();
    mensagens().responde({true, true});
    tela->BtnConfirmarClick();
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT CONV_QTD FROM IteLcto WHERE cdProduto = 1")).toDouble(), 12.375);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT CONV_CADA_EMBALAGEM FROM IteLcto WHERE cdProduto = 1")).toDouble(), 0.969697);
}

// In the batch dialog of a reopened receipt the registry's figures leave out the receipt's own rows
// (they are back in its store and its save rewrites them): L1 of 5 changed to 8 ends as 8.
TEST_F(Reabertura, DialogoDeLotesDaEntradaReaberta)
{
    permite(QStringLiteral("21"), QStringLiteral("A"));
    gravaEntrada();
    reabre();
    TfrmLotesEntrada::FonteItem fonte = [](int l) -> std::optional<ItemDoLote> {
        return l == 1 ? std::optional<ItemDoLote>(ItemDoLote{QStringLiteral("1"), QStringLiteral("ARROZ"), 1}) : std::nullopt;
    };
    TfrmLotesEntrada dialogo(tela->lotes(), fonte, 1, tela.get(), EntradaEmEdicao{QStringLiteral("500"), 10, QStringLiteral("C")});
    // The receipt's batches, then the registry's rows of the same numbers without the receipt's: 0.
    ASSERT_EQ(dialogo.linhas().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const LinhaLoteItem& l = dialogo.linhas()[i];
        EXPECT_EQ(l.origem, i < 2 ? QStringLiteral("Entrada") : QStringLiteral("Cadastro")) << i;
        EXPECT_DOUBLE_EQ(l.quantidade, i == 0 ? 5 : i == 1 ? 7 : 0) << i;
    }
    dialogo.grdLotes->setCurrentCell(0, 1);
    EXPECT_EQ(dialogo.edtQuantAposConfirmacao->text(), QStringLiteral("5,00"));
    dialogo.btnAlterarClick();
    dialogo.edtQuantidade->setText(QStringLiteral("8"));
    dialogo.edtQuantidadeChange();
    EXPECT_EQ(dialogo.edtQuantAposConfirmacao->text(), QStringLiteral("8,00"));
    dialogo.btnSalvarClick();
    // The item now brings 15: 8 of L1 and 7 of L2.
    tela->listaItens[0].setqtd(15);
    tela->listaItens[0].setvlProduto(zv::Currency::deTexto(QStringLiteral("75")));
    tela->CarregarItensGrid();
    tela->EdtTotalProdutos->setText(QStringLiteral("87,00"));
    tela->EdtTotal->setText(QStringLiteral("87,00"));
    mensagens().limpa();
    mensagens().responde({true, false});
    tela->BtnConfirmarClick();
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT SUM(nrqtd) FROM IteLote WHERE nrLote = 'L1'")).toDouble(), 8);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtd FROM IteLcto WHERE dsLancamento = '500' AND cdProduto = 1")).toDouble(), 15);
}

// A receipt saved with a discount of R$ 10,00 on the invoice, reopened: the discount comes back
// in money ("Desconto R$") and an item typed afterwards takes its share of it, never the amount
// as 10 % under the item's "Descto %".
TEST_F(Reabertura, DescontoEmValorReabertoNaoViraPercentualDoItem)
{
    permite(QStringLiteral("21"), QStringLiteral("A"));
    gravaEntrada();
    sql(QStringLiteral("UPDATE Lancto SET vlDesconto = 10, vlValor = 82 WHERE dsLancamento = '500'"));
    reabre();
    ASSERT_TRUE(tela->vLocalizarNota) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(tela->StaticText7->text(), QStringLiteral("Desconto R$"));
    ASSERT_EQ(tela->EdtDesconto->text(), QStringLiteral("10,00"));
    tela->window()->show();
    QApplication::setActiveWindow(tela->window());
    tela->EdtCdCodigo->setText(QStringLiteral("2"));
    tela->EdtCodigo->setText(QStringLiteral("2"));
    for (QLineEdit* e : {tela->EdtQtdNota, tela->EdtQtd})
        e->setText(QStringLiteral("1,00"));
    for (QLineEdit* e : {tela->EdtPCompra, tela->EdtPrecoEmbalagem})
        e->setText(QStringLiteral("200,00"));
    // The clerk passes the item's discount box as it stands.
    tela->EdtDesc_Item->setFocus(Qt::TabFocusReason);
    zv::teste::tecla(tela->EdtDesc_Item, Qt::Key_Tab);
    EXPECT_NE(tela->LblPCompDesc->text(), QStringLiteral("180,00000")) << "the invoice's R$ 10,00 taken as 10 % of the item";
    EXPECT_EQ(tela->LblPCompDesc->text(), QStringLiteral("172,22222"));
}
