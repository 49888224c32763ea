/*
 * Supplies the texts and rows that the receipt reports print, apart from any widget. Each function
 * works from its arguments alone and keeps no state; the four that read the database go through
 * the connection of TTelaMdi::db(). Where a lookup finds nothing, the result is an empty field or
 * a fixed text, so the report can still be filled.
 */
#include "receipt/impressao/DadosImpressao.h"
#include "receipt/entrada/CamposEntrada.h"

#include "domain/documentos/OrdemItem.h"
#include "frame/forms/TelaMdi.h"
#include "platform/db/Consulta.h"

namespace zv::recebimento {

QString DescontoRodape(const QString& desconto, const QString& totalProdutos, bool emValor)
{
    // The typed percentage goes out as it stands, without parsing or reformatting: "5" prints "5",
    // and only a blank text becomes "0,00".
    if (!emValor)
        return desconto.trimmed().isEmpty() ? QStringLiteral("0,00") : desconto;
    const double d = numeroDe(desconto);
    const double p = numeroDe(totalProdutos);
    // A discount of 50 on products of 1000 gives 50 / 1000 * 100 = 5, printed with two decimals. A
    // zero total is caught first because the division would have no usable result.
    return zv::formataNumero(p == 0 ? 0 : d / p * 100, 2, false);
}

QString TipoFreteRodape(int modo)
{
    // The mode is the index in the RgFrete list, not the NF-e's modFrete: no freight is 3 here,
    // while a raw 9 would give an empty text, as does -1 (nothing selected).
    switch (modo) {
    case 0: return QStringLiteral("CIF");
    case 1: return QStringLiteral("FOB");
    case 2: return QStringLiteral("TERCEIROS");
    case 3: return QStringLiteral("SEM FRETE");
    default: return {};
    }
}

QString VencimentosRecibo(const QString& dsLancamento, int cdPessoa, const QString& dsStatus)
{
    // Installments without a due date come first, and the document number settles the order of
    // those due on the same day, so a reprint keeps the sequence.
    zv::db::Consulta q(TTelaMdi::db(), QStringLiteral("SELECT dsDocumento, vlValor, dtVencimento FROM Parcela "
                                                      "WHERE dsLancamento = :nr AND cdPessoa = :pessoa AND dsStatus = :status "
                                                      "ORDER BY dtVencimento NULLS FIRST, dsDocumento"));
    q.executa({{"nr", dsLancamento}, {"pessoa", cdPessoa}, {"status", dsStatus}});
    QString texto = QStringLiteral("Vencimentos:");
    // Each installment closes with its own " - ", the last one included; with no installments the
    // text stays at the bare "Vencimentos:".
    while (q.proxima())
        texto += QLatin1Char(' ') + q.valor(0).toString() + QLatin1Char(' ') + zv::Currency::deVariant(q.valor(1)).formata(2)
                 + QLatin1Char(' ') + zv::db::momentoDe(q.valor(2)).date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ");
    return texto;
}

ClienteDevolucao LeClienteDevolucao(int cdPessoa)
{
    ClienteDevolucao c;
    // The join is an inner one: a person without an address gives no row, and then the name stays
    // empty too. The indexes read below follow this list, where 1 is dsUf, which ClienteDevolucao
    // does not hold.
    zv::db::Consulta q(TTelaMdi::db(), QStringLiteral("SELECT P.nmPessoa, E.dsUf, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsCep "
                                                      "FROM Pessoa P INNER JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
                                                      "WHERE P.cdPessoa = :cdPessoa"));
    q.executa({{"cdPessoa", cdPessoa}});
    if (q.proxima()) {
        c.nmPessoa = q.valor(0).toString();
        c.logradouro = q.valor(2).toString();
        c.bairro = q.valor(3).toString();
        c.cidade = q.valor(4).toString();
        c.cep = q.valor(5).toString();
    }
    // The phone has a query of its own, so its absence does not cost the address. With several
    // phones the one with the lowest cdTelefone is taken.
    zv::db::Consulta t(TTelaMdi::db(), QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :cdPessoa ORDER BY cdTelefone"));
    t.executa({{"cdPessoa", cdPessoa}});
    if (t.proxima())
        c.telefone = t.valor(0).toString();
    return c;
}

zv::rel::Dados ItensDevolucao(const QString& dsLancamento, int cdPessoa)
{
    // DISTINCT is closed inside X so that the order from sqlOrdemItem applies to the finished
    // rows, through that alias. cdIteLcto must stay in the list: two lines with the same product,
    // quantity and price would otherwise merge into one and vanish from the receipt.
    zv::db::Consulta q(TTelaMdi::db(),
                       QStringLiteral("SELECT * FROM (SELECT DISTINCT P.nmProduto, P.dsUnidade, P.cdFabricante, P.dsReferencia, "
                                      "I.cdProduto, I.cdIteLcto, "
                                      "I.nrQtd, I.vlUnitario, L.cdPessoa, L.vlValor, L.vlDesconto, L.vlAcrescimo, L.dtEmissao, "
                                      "L.Dt_Efefiva_E_S "
                                      "FROM Lancto L "
                                      "INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus "
                                      "AND I.cdPessoa = L.cdPessoa "
                                      "INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                                      "WHERE L.dsStatus = 'G' AND L.dsLancamento = :dsLancamento AND L.cdPessoa = :cdPessoa) X "
                                      "ORDER BY ") + zv::dominio::sqlOrdemItem(QStringLiteral("X")));
    q.executa({{"dsLancamento", dsLancamento}, {"cdPessoa", cdPessoa}});
    return zv::rel::Dados::deConsulta(q);
}

QString VendedorDevolucao(int codigoExtornoComissao)
{
    const QString nenhum = QStringLiteral("Vendedor: não Informado");
    if (codigoExtornoComissao <= 0)
        return nenhum;
    const QVariant nome =
        zv::db::escalar(TTelaMdi::db(), QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :CODIGO"), {{"CODIGO", codigoExtornoComissao}});
    // A code whose name comes back null prints the same text as no code at all.
    if (nome.isNull())
        return nenhum;
    return QStringLiteral("Vendedor: ") + QString::number(codigoExtornoComissao) + QLatin1Char('-') + nome.toString();
}

QString ObservacaoDevolucao(const QDate& emissao, const QDate& recebimento, const QString& cfop, bool gerouCredito)
{
    // An invalid QDate formats as an empty text, leaving its caption with nothing after it.
    QString t = QStringLiteral("Dt Emissão: ") + emissao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Dt Recebimento: ")
                + recebimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  CFOP: ") + cfop;
    if (gerouCredito)
        t += QStringLiteral("  Gerou crédito para o cliente");
    return t;
}

} // namespace zv::recebimento
