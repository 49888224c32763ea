/*
 * Turns the reprint reads into printable output: text lines for the 40-column order slip, or
 * labels and columns filled in a report object the caller owns. Item rows are read before the
 * customer, because the customer code, status and dates come from row 0 of the items. Notes,
 * payments and instalments are then looked up and written in. Nothing is printed here and nothing
 * is kept from one call to the next. An order without items ends early with an empty or false
 * answer, while an unknown quote number throws.
 */
#include "sales/reimpressao/PreparaReimpressao.h"

#include "domain/prevenda/LojaPrevenda.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/report/Mascara.h"
#include "platform/text/Utf8.h"
#include "sales/impressao/LojaComprovante.h"
#include "sales/relatorios/RelOrcamentos.h"
#include "sales/relatorios/RelPedidos.h"
#include "platform/text/CpfCnpj.h"

using namespace zv::rel;
using zv::Currency;

namespace zv::vendas::reimpressao {

namespace {

// Amounts for the 80-column order report; the slip formats its own through valorSlip, so a change
// here does not reach it.
QString valor(Currency v) { return v.formata(2); }

QString tituloPedido(const QString& status)
{
    // Built on the first call and only read afterwards. A status outside the table yields an empty
    // title, since QHash::value falls back on a default QString.
    static const QHash<QString, QString> titulos{
        {QStringLiteral("F"), QStringLiteral("Pedido")}, {QStringLiteral("I"), QStringLiteral("Conserto")},
        {QStringLiteral("H"), u8("Outras Saídas")}, {QStringLiteral("J"), u8("Demonstração")},
        {QStringLiteral("R"), u8("Doação")}, {QStringLiteral("L"), u8("Transferência")},
        {QStringLiteral("M"), u8("Devolução Fornecedor")}};
    return titulos.value(status.trimmed());
}

} // namespace

QStringList linhasPagamento(const QList<PagamentoCaixa>& caixa, const QList<impressao::ParcelaComprovante>& parcelas)
{
    // Pairs the dsExtenso of a cash row with its caption on the slip. The match is exact, accents
    // and case included, so a means spelled otherwise prints no line. The if chain in
    // preparaPedido tests the same seven texts, and a new means has to be added in both places.
    static const QList<std::pair<QString, QString>> rotulos{
        {QStringLiteral("Dinheiro"), QStringLiteral("A vista: ")},
        {u8("Depóst Bancário"), u8("Depóst Bancário: ")},
        {QStringLiteral("Ch a Vista"), QStringLiteral("Ch a Vista: ")},
        {QStringLiteral("Ch a Prazo"), QStringLiteral("Ch a Prazo: ")},
        {u8("Cartão"), QStringLiteral("Cartao: ")},
        {QStringLiteral("Vend Prazo"), QStringLiteral("Vend Prazo: ")},
        {QStringLiteral("Credito"), QStringLiteral("Credito: ")}};
    // The narrow slip writes amounts as "0.00": no thousands separator.
    using impressao::valorSlip;
    QStringList l;
    bool prazo = false;
    for (const PagamentoCaixa& p : caixa) {
        for (const auto& [extenso, rotulo] : rotulos)
            if (p.dsExtenso == extenso)
                l << rotulo + valorSlip(p.valor);
        // The flag is collected over all rows and the instalments are written after the loop, so
        // they stand below the last payment even when "Vend Prazo" is not the last row. Vend Prazo
        // 200.00 followed by Dinheiro 50.00 gives "Vend Prazo: 200.00", "A vista: 50.00" and then
        // the indented instalments.
        prazo = prazo || p.dsExtenso == QLatin1String("Vend Prazo");
    }
    // The caller reads the open instalments in any case; without a "Vend Prazo" row they are left
    // off the slip.
    if (prazo)
        for (const impressao::ParcelaComprovante& parcela : parcelas)
            l << QStringLiteral("  Parcela %1: R$ %2 Venc: %3")
                     .arg(parcela.nrParcela)
                     .arg(valorSlip(parcela.valor), parcela.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    return l;
}

QStringList comprovantePedido(const QSqlDatabase& db, const QString& lancamento)
{
    // Order 1, by name, is fixed for the slip, while the 80-column report follows the configured
    // order.
    const Dados itens = itensPedido(db, lancamento, 1);
    if (itens.vazio())
        return {};
    impressao::DadosComprovanteSaida d;
    const auto config = ConfiguracaoLoja().atual(db);
    d.nmEmpresa = config->texto(QStringLiteral("nmEmpresa"));
    d.dsLogradouro = config->texto(QStringLiteral("dsEndereco"));
    const int cdPessoa = itens.valor(0, QStringLiteral("cdPessoa")).toInt();
    // The commission code may be null; the name is then looked up with -1, a code meant to match
    // nobody.
    const QVariant comissao = itens.valor(0, QStringLiteral("cdComissao"));
    d.cliente = impressao::loja::cliente(db, cdPessoa);
    d.vendedor = impressao::loja::nomePessoa(db, comissao.isNull() ? -1 : comissao.toInt());
    d.lancamento = lancamento;
    d.momento = zv::db::momentoDe(itens.valor(0, QStringLiteral("dtDataHora")));
    Currency bruto, liquido;
    for (int i = 0; i < itens.quantidade(); ++i) {
        impressao::ItemComprovante item;
        item.cdProduto = itens.valor(i, QStringLiteral("cdProduto")).toString();
        item.nmProduto = itens.valor(i, QStringLiteral("nmProduto")).toString();
        item.nrQtd = itens.valor(i, QStringLiteral("nrQtd")).toDouble();
        // These doubles are for the printed line. The totals below read the same columns again as
        // Currency and do not build on them.
        item.vlUnitarioBruto = itens.valor(i, QStringLiteral("vlUnitario_Bruto")).toDouble();
        item.vlUnitario = itens.valor(i, QStringLiteral("vlUnitario")).toDouble();
        // Each line to the cent, as it prints and as the sale charged it: the totals are the sums
        // of the printed lines.
        bruto += (Currency::deVariant(itens.valor(i, QStringLiteral("vlUnitario_Bruto"))) * item.nrQtd).arredondaFormatado(2);
        // Rounding each line or only the sum gives different totals: three lines of 0.335 at 9.99
        // are about 3.3467 each, so 3 x 3.35 = 10.05 line by line, but 10.04 if rounded at the
        // end.
        liquido += (Currency::deVariant(itens.valor(i, QStringLiteral("vlUnitario"))) * item.nrQtd).arredondaFormatado(2);
        d.itens << item;
    }
    // Totals come from the items and not from the launch's vlValor and vlDesconto. The discount
    // follows from the two: gross 200.00 and net 180.00 give 20 / 200 * 100 = 10 percent.
    d.subTotal = bruto;
    d.total = liquido;
    // Items all free of charge have no discount to measure.
    d.descontoPercentual = bruto.ehZero() ? 0.0 : (bruto - liquido).paraDouble() / bruto.paraDouble() * 100.0;
    const QStringList pagamento = linhasPagamento(pagamentosPedido(db, lancamento, cdPessoa),
                                                  impressao::loja::parcelasAbertas(db, cdPessoa, lancamento));
    const bool outras = itens.valor(0, QStringLiteral("dsStatus")).toString() == QLatin1String("H");
    return impressao::TextoReimpressaoPedido(d, outras, pagamento);
}

void preparaOrcamento(TfrmRelOrcamentos& r, const QSqlDatabase& db, int nrOrcamento, bool meiaFolha, const Pergunta& pergunta)
{
    // Looked up before the report is touched, so an unknown number throws with the layout
    // unchanged. The object is needed again below for its total, which decides the font size.
    const auto prevenda = TNEGLojaPrevenda::getPrevenda(nrOrcamento);
    if (!prevenda)
        throw zv::Erro(u8("Pré-venda ou orçamento não encontrado."));
    const Relatorio& rel = r.QrMdRel;
    // The internal reference in the shelf's place, the shelf over the hidden unit column.
    r.RLLabel6->visivel = r.RLDBText4->visivel = true;
    r.QRLabel12->visivel = r.QreUnidade->visivel = false;
    for (Elemento* e : {r.RLLabel6, r.RLDBText4})
        e->ret.setWidth(16);
    // Caption and column move by the same 16 the reference pair was widened to, so heading and
    // values stay aligned. translate adds to the present position: filling the same report object
    // twice would shift them twice, so each print needs a fresh one.
    for (Elemento* e : {r.RLLabel5, r.RLDBText2}) {
        e->ret.translate(16, 0);
        e->ret.setWidth(14);
    }
    r.defineAltura(meiaFolha ? 140 : 297);
    // With lots in use the shelf's place shows the lot instead: caption and bound column change,
    // the position stays. The column name must remain in the SELECT of itensOrcamento.
    if (EstadoLogin().habilitaLoteValidade) {
        r.RLLabel5->texto = QStringLiteral("Lote");
        r.RLDBText2->coluna = QStringLiteral("nrLote");
    }
    r.QrlReimpressao->visivel = true;
    r.defineDados(itensOrcamento(db, nrOrcamento, TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda()));
    // Taken after defineDados, which supplies the rows; the title and the customer code below both
    // come from row 0.
    const Dados& d = rel.dados();
    // Only "O" prints as a quote. Any other value, or a quote with no item rows left, prints under
    // the pre-sale title.
    const bool orcamento = !d.vazio() && d.valor(0, QStringLiteral("dsImpresso")).toString() == QLatin1String("O");
    r.QRLblTitulo->texto = orcamento ? u8("Orçamento") : u8("Pré-Venda");
    r.QRLabel1->texto = orcamento ? u8("Orçamento:") : u8("Pré-Venda:");

    // Without item rows there is no customer code to read, so 0 is used; if nobody has that code,
    // the labels keep their captions with blank values.
    const ClienteReimpressao c = cliente(db, d.vazio() ? 0 : d.valor(0, QStringLiteral("cdCliente")).toInt());
    // Each customer label of the layout is one text, its caption and its value ("Cliente.....:" is the
    // label's own text, not a label beside it): the value is written after its caption, so the
    // page reads "Cliente.....: 300 - NOME" and never a bare value without what it is.
    r.QrlCliente->texto = u8("Cliente.....: ") + QString::number(c.cdPessoa) + QStringLiteral(" - ") + c.nome
                          + (c.apelido.isEmpty() ? QString() : QStringLiteral(" - ") + c.apelido);
    r.QrlEndereco->texto = u8("Endereço: ") + c.logradouro + (c.numero.isEmpty() ? QString() : QStringLiteral(", ") + c.numero);
    r.QrlCep->texto = u8("Cep...: ") + c.cep;
    r.QrlCidade->texto = u8("Cidade: ") + c.cidade;
    r.QrlBairro->texto = u8("Bairro: ") + c.bairro;
    r.QrlUF->texto = u8("UF: ") + c.uf;
    r.QrlComplemento->texto = u8("Complemento: ") + c.complemento;
    r.QrlTelefone->texto = u8("Telefone: ") + c.telefone;
    r.QrlCPF->texto = QStringLiteral("CPF/CNPJ: ") + zv::documento::formataCpfCnpj(c.documento);
    r.QrlRG->texto = QStringLiteral("RG/IE: ") + c.registro;

    QStringList memo;
    const QString obs = observacaoOrcamento(db, nrOrcamento);
    // The question is put only when there is a note to print. A refusal drops the note alone; the
    // professional's line is added either way.
    if (!obs.isEmpty() && pergunta(u8("Imprimir o campo OBSERVAÇÃO?")))
        memo << obs;
    const QString profissional = profissionalOrcamento(db, nrOrcamento);
    if (!profissional.isEmpty())
        memo << QStringLiteral("Profissional: ") + profissional;
    r.RLMemo1->texto = memo.join(QLatin1Char('\n'));

    // Large amounts print in a smaller font to fit their columns.
    if (prevenda->vlValor() > Currency::deInteiro(999999))
        for (Elemento* e : {r.RLLblTotal, r.RLLblDesconto, r.RLLblUnitario, r.QREQtd})
            e->fonte.setPointSizeF(6);
    // Without the laser or USB printer setting ("S") the report prints on the text printer.
    r.QrMdRel.impressoraTexto =
        ConfiguracaoLoja().atual(db)->comprovanteLaser80() ? ImpressoraTexto() : ImpressoraTexto(ImprimeTextoBalcao);

    if (EstadoLogin().dsOcultaReferencia) {
        // Without the reference the columns from the description on move left into its place.
        const double x = r.RLLabel1->ret.left();
        // Measured before anything moves, and negative when the description lies right of the
        // reference: with the reference at 20 and the description at 50 it is -30, so translating
        // by it moves a column 30 to the left.
        const double deslocamento = x - r.QRLabel6->ret.left();
        r.RLLabel1->visivel = r.RLDBText1->visivel = false;
        r.DeslocaColunas(deslocamento);
        // The internal reference pair is shifted here by the same amount, separately from the
        // columns DeslocaColunas handles.
        r.RLLabel6->ret.translate(deslocamento, 0);
        r.RLDBText4->ret.translate(deslocamento, 0);
        r.QRLabel6->ret.moveLeft(x);
        r.QREDescricao->ret.moveLeft(x);
        // moveLeft keeps the width, so the freed space is added here. Subtracting the negative
        // shift widens the column: left 50 and width 80 become left 20 and width 110, and the
        // right edge stays at 130.
        r.QREDescricao->ret.setWidth(r.QREDescricao->ret.width() - deslocamento);
    }
}

bool preparaPedido(TfrmRelPedidos& r, const QSqlDatabase& db, const QString& lancamento, bool meiaFolha)
{
    // Read before the report is changed, so on a false answer r is still as the caller built it.
    const Dados itens = itensPedido(db, lancamento, TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda());
    if (itens.vazio())
        return false;
    r.defineMeiaFolha(meiaFolha);
    r.QrlnrOrcamento->texto = lancamento;
    r.QrlReimpressao->visivel = r.qrlblReimpressao->visivel = r.qrsysHora->visivel = true;
    r.defineDados(itens);
    const QString status = itens.valor(0, QStringLiteral("dsStatus")).toString();
    r.QRLblTitulo->texto = tituloPedido(status);
    r.QrlObservacao->texto = itens.valor(0, QStringLiteral("dsObs")).toString();
    const QDateTime emissao = zv::db::momentoDe(itens.valor(0, QStringLiteral("dtEmissao")));
    // A null issue date leaves the label empty.
    r.qrlblEmissao->texto = emissao.isValid() ? emissao.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();

    const int cdPessoa = itens.valor(0, QStringLiteral("cdPessoa")).toInt();
    const ClienteReimpressao c = cliente(db, cdPessoa);
    r.QrlCliente->texto = QString::number(cdPessoa) + QStringLiteral(" - ") + c.nome;
    r.QrlEndereco->texto = u8("Endereço: ") + c.logradouro;
    r.QrlComplemento->texto = QStringLiteral("Complemento: ") + c.complemento;
    r.QrlCep->texto = QStringLiteral("Cep...: ") + c.cep;
    r.QrlNr->texto = u8("Nº....: ") + c.numero;
    r.QrlCidade->texto = QStringLiteral("Cidade..: ") + c.cidade;
    r.QrlBairro->texto = QStringLiteral("Bairro: ") + c.bairro;
    r.QrlTelefone->texto = QStringLiteral("Telefone: ") + c.telefone;
    r.qrlTipoCobranca->texto = u8("Cobrança: ") + cobrancaPedido(db, lancamento, cdPessoa);
    r.QrlCPF->texto = QStringLiteral("CPF/CNPJ.: ") + zv::documento::formataCpfCnpj(c.documento);
    r.QrlRG->texto = QStringLiteral("RG/IE: ") + c.registro;
    const QVariant comissao = itens.valor(0, QStringLiteral("cdComissao"));
    // Here the name is looked up only when there is a commission code; otherwise the caption
    // prints alone.
    r.QrlVendedor->texto = QStringLiteral("Vendedor: ") + (comissao.isNull() ? QString() : impressao::loja::nomePessoa(db, comissao.toInt()));

    // Cash-in-hand and post-dated cheques add up in the one cheque label.
    Currency cheques;
    // Tells an order without cheques from one whose cheques add up to zero. With no cheque row the
    // label is left as the layout has it; rows of 300.00 and 200.00 show as 500.00.
    bool temCheque = false;
    // The query already sums by dsExtenso, which is why the other labels are simply assigned. A
    // means with no row leaves its label untouched.
    for (const PagamentoCaixa& p : pagamentosPedido(db, lancamento, cdPessoa)) {
        if (p.dsExtenso == QLatin1String("Dinheiro"))
            r.QrlDinheiro->texto = valor(p.valor);
        else if (p.dsExtenso == u8("Depóst Bancário"))
            r.QrlDepBanc->texto = valor(p.valor);
        else if (p.dsExtenso == QLatin1String("Ch a Vista") || p.dsExtenso == QLatin1String("Ch a Prazo")) {
            cheques += p.valor;
            temCheque = true;
        } else if (p.dsExtenso == QLatin1String("Vend Prazo"))
            r.QrlPrazo->texto = valor(p.valor);
        else if (p.dsExtenso == u8("Cartão"))
            r.QrlCartao->texto = valor(p.valor);
        else if (p.dsExtenso == QLatin1String("Credito"))
            r.qrlCredito->texto = valor(p.valor);
    }
    if (temCheque)
        r.QrlChequeV->texto = valor(cheques);

    const QList<ParcelaPedido> parcelas = parcelasPedido(db, lancamento, cdPessoa);
    // Bounded by the twelve label sets filled here and by the list itself. With 15 open
    // instalments the last three in due date order do not print. One without a due date sorts
    // first and shows an empty date, as toString of an invalid QDate is empty.
    for (int i = 0; i < 12 && i < parcelas.size(); ++i) {
        r.QrLblDocumento[i]->texto = parcelas[i].documento;
        r.QrLblVencto[i]->texto = parcelas[i].vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        r.QrLblValor[i]->texto = valor(parcelas[i].valor);
    }
    return true;
}

} // namespace zv::vendas::reimpressao
