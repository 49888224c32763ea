/*
 * Reads a saved credit order from the database and writes it into an existing sales order print,
 * caption by caption. The items become the report's data set, while customer, salesman, collection
 * type, payments and instalments go into fixed captions. Queries about the order use its number,
 * the customer and status 'F' together, so another customer's order with the same number is not
 * mixed in. Nothing is written to the database; the caller shows or prints the filled form.
 */
#include "receivables/reformulacao/ImpressaoReformulacao.h"

#include "domain/documentos/OrdemItem.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/report/Dados.h"
#include "platform/text/Utf8.h"
#include "sales/relatorios/RelPedidos.h"
#include "platform/text/CpfCnpj.h"

namespace zv::receber::reformulacao {

namespace {

QString moeda(const QVariant& v) { return zv::Currency::deVariant(v).formata(2); }

} // namespace

// Expects a freshly built form, because some captions are written only when there is data for them
// and otherwise keep what they held. No transaction is opened here, so the queries share one view
// of the data only if the caller provides it.
void preencheReformulado(zv::vendas::TfrmRelPedidos& rel, const QSqlDatabase& db, const QString& dsLancamento,
                         int cdCliente)
{
    rel.QrlnrOrcamento->texto = dsLancamento;
    rel.QrlReimpressao->visivel = true;
    rel.qrsysHora->visivel = false;

    // The order's lines that are not cancelled, by product name.
    zv::db::Consulta itens(db, QStringLiteral(
        "SELECT L.dsStatus, P.nmProduto, P.dsUnidade, P.cdFabricante, I.cdProduto, I.nrQtd, P.dsReferencia, I.nrLote, "
        "I.dsServico, I.vlUnitario, I.vlUnitario_Bruto, L.vlValor, L.vlDesconto, L.vlAcrescimo, L.cdPessoa, L.dtEmissao, "
        "L.dsObs FROM Lancto L "
        "JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa "
        "JOIN Produto P ON I.cdProduto = P.cdProduto "
        "WHERE I.dsLancamento = :lancamento AND I.dsStatus = 'F' AND L.cdPessoa = :cliente AND I.dsCancelado IS NULL "
        "ORDER BY zv_ordem(P.nmProduto), P.cdProduto, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I")));
    // The joins to order and product are inner ones: a line whose product row no longer exists
    // does not print.
    itens.executa({{"lancamento", dsLancamento}, {"cliente", cdCliente}});
    rel.defineDados(zv::rel::Dados::deConsulta(itens));

    zv::db::Consulta cliente(db, QStringLiteral(
        "SELECT P.nmPessoa, E.dsUf, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsCep, P.Existir, E.dsComplemento, "
        "E.nrNumero FROM Pessoa P LEFT JOIN Endereco E ON P.cdPessoa = E.cdPessoa WHERE P.cdPessoa = :cd"));
    cliente.executa({{"cd", cdCliente}});
    // The address is a left join, so a customer without one still gives a row, with empty address
    // parts. Only the first row is read.
    const bool achou = cliente.proxima();
    // Without a customer row every field reads as empty and the captions keep just their labels,
    // such as "Cidade: ". The query is held by reference and read again further down for the
    // person type, so it must stay on this row.
    const auto campo = [&](const char* c) { return achou ? cliente.valor(QString::fromLatin1(c)).toString() : QString(); };
    rel.QrlCliente->texto = campo("nmPessoa");
    rel.QrlEndereco->texto = u8("Endereço: ") + campo("nmLogradouro");
    rel.QrlComplemento->texto = u8("Complemento: ") + campo("dsComplemento");
    rel.QrlCep->texto = u8("Cep...: ") + campo("dsCep");
    rel.QrlCidade->texto = u8("Cidade: ") + campo("dsCidade");
    rel.QrlBairro->texto = u8("Bairro: ") + campo("dsBairro");
    rel.QrlNr->texto = u8("N°....: ") + campo("nrNumero");
    const QVariant emissao = zv::db::escalar(
        db, QStringLiteral("SELECT dtEmissao FROM Lancto WHERE dsLancamento = :lancamento AND cdPessoa = :cliente "
                           "AND dsStatus = 'F'"),
        {{"lancamento", dsLancamento}, {"cliente", cdCliente}});
    // A missing date gives an invalid QDate, whose text is empty, so the caption is then blank.
    rel.qrlblEmissao->texto = emissao.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Of several telephones the one with the lowest code is printed.
    const QVariant telefone = zv::db::escalar(
        db, QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :cd ORDER BY cdTelefone LIMIT 1"), {{"cd", cdCliente}});
    rel.QrlTelefone->texto = u8("Telefone: ") + telefone.toString();
    const QVariant cobranca = zv::db::escalar(
        db, QStringLiteral("SELECT T.dsDescricao FROM TP_COBRANCA T JOIN Lancto L ON T.cdCobranca = L.cdCobranca "
                           "WHERE L.dsLancamento = :lancamento AND L.cdPessoa = :cliente AND L.dsStatus = 'F'"),
        {{"lancamento", dsLancamento}, {"cliente", cdCliente}});
    rel.qrlTipoCobranca->texto = u8("Cobrança: ") + cobranca.toString();

    // Anything other than exactly "F", including the empty text of a customer not found, is looked
    // up as a legal person.
    const bool fisica = campo("Existir") == QLatin1String("F");
    // Both queries return the tax document first and the identity or registration second, which
    // lets the captions below read columns 0 and 1 in either case. Keep that order when changing
    // one of them.
    zv::db::Consulta docs(db, fisica ? QStringLiteral("SELECT dsCpf, dsIdentidade FROM P_Fisica WHERE cdPessoa = :cd")
                                     : QStringLiteral("SELECT CGC, dsInscricaoEstadual FROM P_Juridica WHERE cdPessoa = :cd"));
    docs.executa({{"cd", cdCliente}});
    const bool temDocs = docs.proxima();
    rel.QrlCPF->texto = u8("CPF/CNPJ..: ") + (temDocs ? zv::documento::formataCpfCnpj(docs.valor(0).toString()) : QString());
    rel.QrlRG->texto = u8("RG/INSC: ") + (temDocs ? docs.valor(1).toString() : QString());

    const QVariant vendedor = zv::db::escalar(
        db, QStringLiteral("SELECT S.nmPessoa FROM Lancto L JOIN Pessoa S ON S.cdPessoa = L.cdComissao "
                           "WHERE L.dsLancamento = :lancamento AND L.cdPessoa = :cliente AND L.dsStatus = 'F'"),
        {{"lancamento", dsLancamento}, {"cliente", cdCliente}});
    rel.QrlVendedor->texto = u8("Vendedor: ") + vendedor.toString();

    // Payment lines from the order's cash rows, which carry the customer.
    const QString zero = QStringLiteral("0,00");
    // The grouped query returns no row for a means of payment that was not used, so these boxes
    // start at zero and are overwritten only when a row is found.
    for (auto* e : {rel.QrlDinheiro, rel.QrlChequeV, rel.QrlPrazo})
        e->texto = zero;
    zv::db::Consulta caixa(db, QStringLiteral("SELECT dsExtenso, SUM(vlValor) FROM Caixa WHERE dsLancamento = :lancamento "
                                              "AND cdPessoa = :cliente AND dsStatus = 'F' GROUP BY dsExtenso"));
    caixa.executa({{"lancamento", dsLancamento}, {"cliente", cdCliente}});
    // Cheques at sight and postdated cheques arrive as two groups but share one box, so they are
    // added before being written: 100 and 250 print as 350. Other descriptions in the cash rows
    // are passed over.
    zv::Currency cheques;
    while (caixa.proxima()) {
        const QString extenso = caixa.valor(0).toString().trimmed();
        if (extenso == QLatin1String("Dinheiro"))
            rel.QrlDinheiro->texto = moeda(caixa.valor(1));
        else if (extenso == QLatin1String("Ch a Vista") || extenso == QLatin1String("Ch a Prazo"))
            cheques += zv::Currency::deVariant(caixa.valor(1));
        else if (extenso == QLatin1String("Vend Prazo"))
            rel.QrlPrazo->texto = moeda(caixa.valor(1));
    }
    if (!cheques.ehZero())
        rel.QrlChequeV->texto = cheques.formata(2);

    // The instalments as they stand after the reformulation (the first six). The caption beside
    // the card amount then reads "Faturado", and that box shows what the order bills: the sum of
    // all its instalments.
    zv::db::Consulta parcelas(db, QStringLiteral(
        "SELECT dsDocumento, vlValor, dtVencimento FROM Parcela WHERE dsLancamento = :lancamento AND cdPessoa = :cliente "
        "AND dsStatus = 'F' ORDER BY nrParcelas NULLS FIRST, dtVencimento NULLS FIRST"));
    // Instalments without a number sort first and so take the first boxes.
    parcelas.executa({{"lancamento", dsLancamento}, {"cliente", cdCliente}});
    zv::Currency faturado;
    bool temParcelas = false;
    for (int i = 0; parcelas.proxima(); ++i) {
        temParcelas = true;
        faturado += zv::Currency::deVariant(parcelas.valor(1));
        // Skips the boxes but not the loop, since the sum must cover every instalment: with seven
        // of 50, six are listed and the billed amount is 350. With fewer than six, the remaining
        // boxes are left untouched.
        if (i >= 6)
            continue;
        rel.QrLblDocumento[i]->texto = parcelas.valor(0).toString();
        rel.QrLblVencto[i]->texto = parcelas.valor(2).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        rel.QrLblValor[i]->texto = moeda(parcelas.valor(1));
    }
    // Decided by the presence of rows and not by the sum, so instalments adding up to zero still
    // change the caption. Without instalments both captions stay as the form had them.
    if (temParcelas) {
        rel.QRLabel14->texto = u8("Faturado R$: ");
        rel.QrlCartao->texto = faturado.formata(2);
    }

    // The mark replaces the reprint text, and the time hidden at the start is shown again, so a
    // completely filled form prints both.
    rel.QrlReimpressao->texto = u8("Reformulação");
    rel.qrlblReimpressao->visivel = true;
    rel.qrsysHora->visivel = true;
}

} // namespace zv::receber::reformulacao
