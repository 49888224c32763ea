// The printed reports whose amounts carry the amounts' pattern "#,##0.00", each laid out over a
// row whose amounts are 1.234.567,89 (and whose names are long): the amount prints with its
// thousands points, whole in its box (the painter clips a text to its box), and no two texts of a
// line cross.
#include "aftersale/consignacao/RelConsignados.h"
#include "aftersale/creditos/RelCredito.h"
#include "cash/movimento/RelExtBanco.h"
#include "cash/relcheques/RelCheque2.h"
#include "fiscal/relatorios/CustoVenda.h"
#include "fiscal/relatorios/RelEstornoCreditoICMS.h"
#include "payables/comissao/ComissaoFormaPagamento.h"
#include "payables/comissao/RelComissao.h"
#include "payables/comissao/RelComissaoGrupoSintetico.h"
#include "platform/core/Erro.h"
#include "purchasing/cotacao/RelResult_Cotacao.h"
#include "receipt/impressao/RelEntradaAntesDepois.h"
#include "receipt/impressao/RelEntradaConferencia.h"
#include "receipt/relatorios/RelEntCompleto.h"
#include "receipt/relatorios/RelatoriosIcms.h"
#include "receivables/relatorios/FormRelMovimentacaoConta.h"
#include "reports/finance/cobranca/RelCobranca.h"
#include "reports/sales/acompanhamento/FrmReltivacao.h"
#include "reports/sales/acompanhamento/RelNaoVendisos.h"
#include "reports/sales/acompanhamento/relNaoCompraram.h"
#include "reports/sales/resumos/formRelProdutosMaisVendidos.h"
#include "reports/sales/sintetico/FrmRelSaiSint.h"
#include "reports/sales/vendedores/RelSaidaProdutoComposto.h"
#include "sales/relatorios/RelConsultaPrevenda.h"
#include "sales/relatorios/RelEntSai.h"
#include "sales/relatorios/RelPedido.h"
#include "sales/relatorios/relConPreVenda.h"
#include "slips/impressos2/RelRecebimentoBoleto.h"
#include "slips/retorno/RelRetorno.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TesteModulo.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What 1234567.89 must print as: points between the thousands, a comma before the cents. The test
// searches for this exact string inside the printed texts.
const QString MilhoesTexto = QStringLiteral("1.234.567,89");
// Long enough to overrun a name column, so a report that lets a name run into the amount beside it
// shows up in the crossing check.
const QString NomeLongo = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA DA SILVA COMERCIO DE ALIMENTOS LTDA");
// A fixed day keeps the printed dates, and so the widths of their texts, the same on every run.
const QDate Dia(2026, 3, 16);

// A value for a column the case does not state: a long text for names and descriptions, one for
// quantities, none (an empty field) for the rest.
QVariant valorPadrao(const QString& coluna)
{
    // Lower-casing first lets one test serve every spelling, so "VLCLIENTE" and "vlCliente" are
    // treated alike. The fragments compared below must therefore stay in lower case.
    const QString c = coluna.toLower();
    // Names are tested before quantities, so a column that fits both, such as "qtCliente", gets
    // the long text.
    if (c.startsWith(QLatin1String("nm")) || c.contains(QLatin1String("nome")) || c.contains(QLatin1String("descri"))
        || c.contains(QLatin1String("cliente")) || c.contains(QLatin1String("pessoa")))
        return NomeLongo;
    if (c.startsWith(QLatin1String("qt")) || c.startsWith(QLatin1String("nrqt")) || c.contains(QLatin1String("quant")))
        return 1.0;
    // An invalid QVariant still counts as a value: the caller adds the column with it, so the
    // report finds the field and does not ask for it again. Dates, rates and amounts end here,
    // which is why cases that need them filled state them.
    return {};
}

// Lays a report out over one row: the columns in `milhoes` hold 1.234.567,89, those in `outros`
// their values, and every other column the layout asks for a neutral value (valorPadrao); a picture
// of the first page is kept for a person to look at.
std::shared_ptr<zv::rel::ModeloPaginas> comMilhoes(zv::rel::Relatorio& r, const char* foto, const QStringList& milhoes,
                                                    const QVariantMap& outros = {})
{
    // The two lists run in parallel: colunas[i] names the value in linha[i]. Add to them only
    // through poe, which keeps them the same length.
    QStringList colunas;
    QVariantList linha;
    const auto poe = [&](const QString& c, const QVariant& v) {
        colunas << c;
        linha << v;
    };
    // The names must be the ones the report's layout uses. Under another spelling the report would
    // ask for its own name and get the value of valorPadrao, so that amount would not be tested.
    for (const QString& c : milhoes)
        poe(c, 1234567.89);
    // QVariantMap iterates by sorted key, so these columns follow the amounts in name order and
    // not in the order the case wrote them. Keep a column out of both arguments, since nothing
    // here removes a duplicate.
    for (auto i = outros.begin(); i != outros.end(); ++i)
        poe(i.key(), i.value());
    // The missing column is learnt from the wording of the error: from O campo "nmPessoa" não
    // existe the group captures nmPessoa. If that message changes, nothing matches and the error
    // goes up to the test as a failure.
    static const QRegularExpression falta(QStringLiteral("O campo \"([^\"]+)\" não existe"));
    // Each failed round adds one column, and the column added in the last round is never tried. A
    // layout can thus have up to 79 columns filled in by valorPadrao; the limit also ends the loop
    // if the same field keeps being reported.
    for (int volta = 0; volta < 80; ++volta) {
        // The data is built again in each round because the lists have grown since the last one;
        // the report object itself is reused.
        r.defineDados(zv::rel::Dados(colunas, {linha}));
        try {
            auto m = r.monta();
            // A null or empty model has no first page to picture. It is returned as it is, and the
            // test rejects it.
            if (m && m->quantidadePaginas() > 0)
                zv::teste::fotoPagina(*m, 0, QStringLiteral("milhoes-%1.png").arg(QString::fromLatin1(foto)));
            return m;
        } catch (const zv::Erro& e) {
            const auto achou = falta.match(e.mensagem());
            // Any other error is not about a missing column, so another round would not cure it.
            // It is thrown on, and the test reports it under the name of the case.
            if (!achou.hasMatch())
                throw;
            poe(achou.captured(1), valorPadrao(achou.captured(1)));
        }
    }
    // Reached only when the rounds run out with columns still missing; the test's check for a null
    // model then fails.
    return nullptr;
}

// One report to check. The name labels failures, while the function creates the form, lays it out
// and returns the pages. The form is local to the function and is gone when the pages are
// examined, so the shared pointer must keep the model alive alone.
struct CasoRelatorio {
    const char* nome;
    std::function<std::shared_ptr<zv::rel::ModeloPaginas>()> monta;
};

class RelatoriosMilhoes : public TesteModulo {};

TEST_F(RelatoriosMilhoes, ValoresInteirosComPontosDeMilhar)
{
    // Filling the array lays nothing out: each form is created only when its function is called in
    // the loop below. The picture's name is passed separately from the case's name, so a new case
    // should repeat it in both places.
    const CasoRelatorio casos[] = {
        {"creditos", [] {
             // This form takes its rows in the constructor, so the case fills a record, lays the
             // report out directly and takes its own picture instead of going through comMilhoes.
             zv::posvenda::TDadosCredito c;
             c.numero = QStringLiteral("ABCD1234");
             c.emissao = Dia;
             c.cdPessoa = 123456;
             c.pessoa = NomeLongo;
             // The text is given without thousands points, so any points found on the page were
             // put there by the report.
             c.valor = zv::Currency::deTexto(QStringLiteral("1234567,89"));
             c.saldo = c.valor;
             TFormRelCredito t({c}, zv::posvenda::LadoCredito::Cliente);
             auto m = t.QRMdRel.monta();
             zv::teste::fotoPagina(*m, 0, QStringLiteral("milhoes-creditos.png"));
             return m;
         }},
        {"consignados", [] {
             TFrmRelDetalheConsignado t({}, QStringLiteral("1 | PRODUTO"), Dia, Dia);
             // The quantity is stated because valorPadrao would give 1.0, and 1234.5 makes a wider
             // text next to the amount.
             return comMilhoes(t.QRMdRel, "consignados", {QStringLiteral("vlUnitario")}, {{QStringLiteral("nrQtd"), 1234.5}});
         }},
        {"cheques", [] {
             TFrmRelCheque2 t(1.5, QStringLiteral("1,50"));
             // Both dates are stated, as valorPadrao would leave them empty and their neighbours
             // would have nothing to cross.
             return comMilhoes(t.QRMdRel, "cheques", {QStringLiteral("vlCheque")},
                               {{QStringLiteral("dtBomPara"), Dia}, {QStringLiteral("dtCompensacao"), Dia.addDays(30)}});
         }},
        {"extrato-banco", [] {
             TfrmRelExtBanco t(TfrmRelExtBanco::Cabecalho{}, {});
             // "Historico" matches none of the name fragments in valorPadrao, so the long text has
             // to be given here.
             return comMilhoes(t.QRMdRel, "extrato-banco", {QStringLiteral("Valor")}, {{QStringLiteral("Historico"), NomeLongo}});
         }},
        {"retorno-boletos", [] {
             TfrmRelRetorno t;
             return comMilhoes(t.QuickRep1, "retorno-boletos",
                               {QStringLiteral("valorDocumento"), QStringLiteral("valorDespesaCobranca"), QStringLiteral("valorJuros"),
                                QStringLiteral("valorPago")},
                               {{QStringLiteral("ocorrencia"), QStringLiteral("LIQUIDACAO NORMAL EM CARTORIO")}});
         }},
        {"recebimento-boletos", [] {
             TFormRelRecebimentoBoleto t(NomeLongo);
             return comMilhoes(t.QRMdRel, "recebimento-boletos", {QStringLiteral("valor")});
         }},
        {"estorno-icms", [] {
             TFormRelEstornoCreditoICMS t;
             // The rate is an ordinary percentage and not an amount, so it goes with the other
             // values; unstated, it would be empty.
             return comMilhoes(t.QRMdRel, "estorno-icms", {QStringLiteral("Preco_custo"), QStringLiteral("ESTORNO")},
                               {{QStringLiteral("Aliquota"), 18.0}});
         }},
        {"custo-vendas", [] {
             TrelCustoVenda t(true);
             // "Agrupamento" and "razao" would both be left empty by valorPadrao, so the group
             // gets the long name and the ratio a three-digit figure.
             return comMilhoes(t.QRMdRel, "custo-vendas", {QStringLiteral("custo"), QStringLiteral("Vendas"), QStringLiteral("diferenca")},
                               {{QStringLiteral("Agrupamento"), NomeLongo}, {QStringLiteral("razao"), 100.0}});
         }},
        {"movimentacao-conta", [] {
             TFrmRelMovimentacaoConta t;
             return comMilhoes(t.QuickRep1, "movimentacao-conta", {QStringLiteral("Valor")});
         }},
        {"comissoes", [] {
             TFrmRelComissao t;
             return comMilhoes(t.QRMdRel, "comissoes", {QStringLiteral("vlValor"), QStringLiteral("Comissao")});
         }},
        {"comissao-forma-pagamento", [] {
             TfrmComissaoGrupoFormaPagamento t;
             return comMilhoes(t.QRMdRel, "comissao-forma-pagamento", {QStringLiteral("vlvalor"), QStringLiteral("vlcomissao")});
         }},
        {"comissao-grupo", [] {
             TFrmRelComissaoGrupoSintetico t;
             return comMilhoes(t.QRMdRel, "comissao-grupo",
                               {QStringLiteral("VLVENDAS"), QStringLiteral("VLDEVOLUCOES"), QStringLiteral("DIFERENCA"), QStringLiteral("VLCOMISSAO")});
         }},
        {"saidas-sintetico", [] {
             TRelSaiSint t;
             return comMilhoes(t.QRMdRel, "saidas-sintetico", {QStringLiteral("Comp"), QStringLiteral("Compra")});
         }},
        {"produto-composto", [] {
             TfrmRelSaidaProdutoComposto t;
             return comMilhoes(t.QuickRep1, "produto-composto", {QStringLiteral("Valor")});
         }},
        {"nao-compraram", [] {
             TFrmrelNaoCompraram t;
             return comMilhoes(t.QRMdRel, "nao-compraram", {QStringLiteral("vlValor")});
         }},
        {"ativacao", [] {
             TFrmRelAtivacao t;
             return comMilhoes(t.QRMdRel, "ativacao", {QStringLiteral("vlCompra"), QStringLiteral("vlUnitario")});
         }},
        {"nao-vendidos", [] {
             TRelNaoVendidos t;
             // "nrCustoAquisicao" holds an amount despite its "nr" prefix, so it is listed with
             // the amounts.
             return comMilhoes(t.QRMdRel, "nao-vendidos", {QStringLiteral("nrCustoAquisicao"), QStringLiteral("vlPreco")},
                               {{QStringLiteral("nrqtdreal"), 1.0}});
         }},
        {"mais-vendidos", [] {
             TfrmRelProdutosMaisVendidos t;
             return comMilhoes(t.QuickRep1, "mais-vendidos", {QStringLiteral("VLVENDA")});
         }},
        {"cobranca", [] {
             TFrmRelCobranca t(zv::rel::Dados(), {});
             return comMilhoes(t.QRMdRel, "cobranca", {QStringLiteral("Valor"), QStringLiteral("Saldo")});
         }},
        {"resultado-cotacao", [] {
             TFrmRel_Cotacao t;
             return comMilhoes(t.QRMdRel, "resultado-cotacao", {QStringLiteral("PRECO"), QStringLiteral("VLCOMPRA")},
                               {{QStringLiteral("FABRICANTE"), NomeLongo}});
         }},
        {"conferencia-entrada", [] {
             zv::recebimento::TFrmRelEntradaConferencia t;
             return comMilhoes(t.QRMdRel, "conferencia-entrada",
                               {QStringLiteral("vlUnitario_Bruto"), QStringLiteral("vlUnitario"), QStringLiteral("nrValorIPI")},
                               {{QStringLiteral("nrQtd"), 1.0}});
         }},
        {"entrada-antes-depois", [] {
             zv::recebimento::TFrmRelEntradaAntesDepois t;
             // Each price goes in twice, with and without the leading underscore, so both columns
             // of a pair carry the wide amount in the same row.
             return comMilhoes(t.QRMdRel, "entrada-antes-depois",
                               {QStringLiteral("_vlCompra"), QStringLiteral("vlCompra"), QStringLiteral("_vlPreco"), QStringLiteral("vlPreco"),
                                QStringLiteral("_vlAtacado"), QStringLiteral("vlAtacado")});
         }},
        {"resumo-icms", [] {
             TFRMRELICMS2 t(false);
             return comMilhoes(t.QRMdRel, "resumo-icms",
                               {QStringLiteral("vlvalorProd"), QStringLiteral("vlIpi_Nota"), QStringLiteral("nrIcmsSub"),
                                QStringLiteral("Total_Nota"), QStringLiteral("nrBaseCalculoICMS"), QStringLiteral("nrValorICMS"),
                                QStringLiteral("FCP")});
         }},
        {"icms-detalhado", [] {
             TfrmRelICMSDetalhado t;
             return comMilhoes(t.QRMdRel, "icms-detalhado",
                               {QStringLiteral("VLUNITARIO"), QStringLiteral("SUBTOTAL"), QStringLiteral("TOTAL_DESCONTO"),
                                QStringLiteral("BC_ICMS"), QStringLiteral("VALOR_ICMS"), QStringLiteral("DESPESAS_AC"),
                                QStringLiteral("VLFRETE"), QStringLiteral("VALOR_TOTAL")},
                               {{QStringLiteral("NRALIQUOTAICMS"), 18.0}});
         }},
        {"entradas-completo", [] {
             TFrmRelEntCompleto t;
             return comMilhoes(t.QRMdRel, "entradas-completo", {QStringLiteral("vlFreteConhecimento"), QStringLiteral("Parcela_Valor")});
         }},
        {"entradas-saidas", [] {
             TFrmRelEntSai t;
             return comMilhoes(t.QRMdRel, "entradas-saidas",
                               {QStringLiteral("TOTALITEM"), QStringLiteral("vlUnitario"), QStringLiteral("vlUnitario_Bruto"),
                                QStringLiteral("vlValor")},
                               {{QStringLiteral("nrQtd"), 1.0}});
         }},
        {"pedido", [] {
             zv::vendas::TFrmRelPedido t;
             return comMilhoes(t.QRMdRel, "pedido", {QStringLiteral("vlUnitario"), QStringLiteral("vlValor")},
                               {{QStringLiteral("nrQtd"), 1.0}});
         }},
        {"consulta-prevenda", [] {
             zv::vendas::TfrmRelConsultaPrevenda t;
             return comMilhoes(t.QuickRep1, "consulta-prevenda", {QStringLiteral("valor")});
         }},
        {"prevendas", [] {
             zv::vendas::TFrmrelConPreVenda t;
             // The column name has a cedilla, and fromUtf8 decodes it from the bytes of the
             // literal; it must equal the report's field name exactly.
             return comMilhoes(t.QRMdRel, "prevendas", {QString::fromUtf8("Preço"), QStringLiteral("valor")});
         }},
    };
    for (const CasoRelatorio& c : casos) {
        // All cases share the assertions below, so without this trace a failure would not tell
        // which report it came from.
        SCOPED_TRACE(c.nome);
        std::shared_ptr<zv::rel::ModeloPaginas> m;
        try {
            m = c.monta();
        } catch (const zv::Erro& e) {
            // A report that cannot be laid out counts as a failure, but the loop goes on so that
            // the remaining reports are still checked.
            ADD_FAILURE() << e.mensagem().toStdString();
            continue;
        }
        // The model is dereferenced from here on, so this check must be fatal. It leaves the whole
        // test, and the cases after this one are not run.
        ASSERT_TRUE(m && m->quantidadePaginas() > 0);
        const QStringList textos = m->textos();
        // One matching text is enough, and it may hold more than the amount, such as a label
        // before it. On failure all the texts of the report are listed, to show what was printed
        // instead.
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString& t) { return t.contains(MilhoesTexto); }))
            << textos.join(QLatin1Char('|')).toStdString();
        // Every amount in the millions whole in its box, and no text over another.
        QStringList cortados;
        // Long names may be cut by their boxes, so only cut texts holding an amount of a million
        // or more count. The pattern finds "1.234.567,89" and also a total such as "2.469.135,78",
        // but not "1.234,50".
        for (const QString& t : zv::teste::textosCortados(*m))
            if (t.contains(QRegularExpression(QStringLiteral("\\d\\.\\d{3}\\.\\d{3},\\d"))))
                cortados << t;
        // Comparing the joined list with an empty string makes the failure message show the
        // offending texts themselves.
        EXPECT_EQ(cortados.join(QLatin1Char('\n')).toStdString(), "");
        // What the painter draws of each text (clipped to its box) crosses no other text.
        EXPECT_EQ(zv::teste::textosSobrepostos(*m, true).join(QLatin1Char('\n')).toStdString(), "");
    }
}

} // namespace
