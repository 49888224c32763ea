/*
 * Reads customers and their sales terms from Pessoa and its related tables, and writes their links
 * to the loyalty scheme and to price tables. getCliente is the full read by code; the default
 * customer and the billing list find their codes first and then go through it. The other readers
 * each fetch one fact and give an empty or neutral answer when there is no row. No state is kept
 * between calls: the methods take the connection from conexao(), except DesvinculaTabelaPreco,
 * which writes in the transaction it is handed.
 */
#include "domain/pessoas/DAOCliente.h"

#include "domain/comum/Dominio.h"
#include "frame/data/DModulo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/NegFator.h"
#include "frame/session/Configuracao.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// The launch kinds whose purchases count for the loyalty scheme ("E", "F", "B"), an IN list of
// bound values: MarcasStatus in the statement, ligaStatus binds them.
const QString MarcasStatus = QStringLiteral(":st0, :st1, :st2");

// A kind added here needs its marker in MarcasStatus too, and each statement built with those
// markers must be passed through this before it runs.
void ligaStatus(Consulta& q)
{
    q.params({{"st0", QStringLiteral("E")}, {"st1", QStringLiteral("F")}, {"st2", QStringLiteral("B")}});
}

} // namespace

std::optional<TCliente> TDAOCliente::getCliente(int codigoCliente, bool somenteAtivo)
{
    // The LEFT JOINs keep a person of role "C" who has no Cliente row: he comes back with discount
    // 0 and no price table. Existir chooses where nickname and document come from, P_Fisica for
    // "F" and P_Juridica for "J"; with another value both are empty.
    QString sql = QStringLiteral(
        "SELECT P.nmPessoa, C.vlDescVista AS desconto, C.dsAtacado AS atacado, P.Existir, C.idFator, C.dsIsento, "
        "C.dtFidelizacao, P.dtCadastro, P.dsAtivo, COALESCE(C.cdTabelaPreco, 0) AS cdTabelaPreco, "
        "CASE P.Existir WHEN 'F' THEN PF.dsNaturalidade WHEN 'J' THEN PJ.nmContato END AS Apelido, "
        "CASE P.Existir WHEN 'F' THEN PF.dsCpf WHEN 'J' THEN PJ.CGC END AS CPF_CNPJ, "
        "PJ.nmRazao, C.dsPrevenda AS observacaoPrevenda "
        "FROM Pessoa P LEFT JOIN Cliente C ON P.cdPessoa = C.cdPessoa "
        "LEFT JOIN P_Fisica PF ON P.cdPessoa = PF.cdPessoa "
        "LEFT JOIN P_Juridica PJ ON P.cdPessoa = PJ.cdPessoa "
        "WHERE P.cdPessoa = :codigoCliente AND P.Ser = 'C'");
    if (somenteAtivo)
        sql += QStringLiteral(" AND P.dsAtivo = 'S'");
    Consulta q(conexao(), sql);
    q.executa({{"codigoCliente", codigoCliente}});
    if (!q.proxima())
        return std::nullopt;

    // Only the columns selected above are filled; the remaining fields, such as regiao and
    // vendedor, keep their defaults. The column vlDescVista lands in descontoPercentual, not in
    // the field of its own name.
    TCliente c;
    c.setcodigo(codigoCliente);
    c.setnome(texto(q.valor(QStringLiteral("nmPessoa"))));
    c.setdescontoPercentual(q.valor(QStringLiteral("desconto")).toDouble());
    c.setisAtacado(zv::dominio::flagS(q.valor(QStringLiteral("atacado"))));
    c.setapelido(texto(q.valor(QStringLiteral("Apelido"))));
    c.setobservacaoPrevenda(texto(q.valor(QStringLiteral("observacaoPrevenda"))));
    c.setisPessoaFisica(texto(q.valor(QStringLiteral("Existir"))) == QLatin1String("F"));
    c.setCPF_CNPJ(texto(q.valor(QStringLiteral("CPF_CNPJ"))));
    c.setrazaoSocial(texto(q.valor(QStringLiteral("nmRazao"))));
    c.setdsIsento(texto(q.valor(QStringLiteral("dsIsento"))));
    c.setcdTabelaPreco(q.valor(QStringLiteral("cdTabelaPreco")).toInt());
    c.setdtCadastro(zv::db::momentoDe(q.valor(QStringLiteral("dtCadastro"))));
    c.setativo(zv::dominio::flagS(q.valor(QStringLiteral("dsAtivo"))));
    // A null idFator reaches getFator as 0, since toInt of a null value is 0.
    c.setfator(TNegFator::getFator(q.valor(QStringLiteral("idFator")).toInt()));
    c.setdtFidelizacao(zv::db::momentoDe(q.valor(QStringLiteral("dtFidelizacao"))));
    return c;
}

// The default customer is the active one with the lowest code whose name contains "consumidor"
// anywhere. Ordering by code keeps the choice the same from call to call when several names match.
std::optional<TCliente> TDAOCliente::GetClientePadrao()
{
    Consulta q(conexao(), QStringLiteral("SELECT cdPessoa, REPLACE(nmPessoa, '|', '') AS nmPessoa FROM Pessoa "
                                         "WHERE dsAtivo = 'S' AND Ser = 'C' AND zv_fold(nmPessoa) LIKE :consumidor "
                                         "ORDER BY cdPessoa LIMIT 1"));
    // zv_fold answers lower case without accents.
    q.executa({{"consumidor", QStringLiteral("%consumidor%")}});
    if (!q.proxima())
        return std::nullopt;
    // The active filter is not needed again, as the query above has already applied it.
    return getCliente(q.valor(QStringLiteral("cdPessoa")).toInt(), false);
}

// Inactive customers are listed too, in both modes. With the flag set, only those with at least
// one installment without a payment date remain.
QList<TCliente> TDAOCliente::getClientesBoleto(bool somenteClientesComParcelasAbertas)
{
    QString sql = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P WHERE P.Ser = 'C'");
    if (somenteClientesComParcelasAbertas)
        sql += QStringLiteral(" AND P.cdPessoa IN (SELECT DISTINCT cdPessoa FROM Parcela "
                              "WHERE dtPagamento IS NULL AND cdPessoa = P.cdPessoa)");
    sql += QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    Consulta q(conexao(), sql);
    q.executa();
    QList<TCliente> clientes;
    // Each customer costs a further full read, so the time grows with the list. One who can no
    // longer be read by then is skipped, and the order of the first query is kept.
    while (q.proxima())
        if (auto c = getCliente(q.valor(QStringLiteral("cdPessoa")).toInt(), false))
            clientes.append(std::move(*c));
    return clientes;
}

QString TDAOCliente::getApelido(int cdCliente)
{
    // The same choice of columns as the Apelido of getCliente, so the two have to be changed
    // together. An unknown code gives an empty text.
    return texto(zv::db::escalar(conexao(),
                                 QStringLiteral("SELECT CASE P.Existir WHEN 'F' THEN PF.dsNaturalidade "
                                                "WHEN 'J' THEN PJ.nmContato END AS apelido FROM Pessoa P "
                                                "LEFT JOIN P_Fisica PF ON P.cdPessoa = PF.cdPessoa "
                                                "LEFT JOIN P_Juridica PJ ON P.cdPessoa = PJ.cdPessoa "
                                                "WHERE P.cdPessoa = :cdPessoa"),
                                 {{"cdPessoa", cdCliente}}));
}

QString TDAOCliente::getEndereco(int cdCliente)
{
    // No order is asked for, so with several addresses the first row the engine returns is the one
    // used.
    Consulta q(conexao(), QStringLiteral("SELECT nmLogradouro, nrNumero, dsBairro, dsCidade, dsComplemento, dsUf "
                                         "FROM Endereco WHERE cdPessoa = :cdPessoa"));
    q.executa({{"cdPessoa", cdCliente}});
    if (!q.proxima())
        return {};
    // Lines are parted by a carriage return alone, without a line feed; whoever prints or splits
    // the text must expect that.
    const QString cr(QChar(13));
    const auto campo = [&](const char* nome) { return texto(q.valor(QString::fromLatin1(nome))); };
    // Empty fields are left out together with their labels. Street "Rua A", number 10, district
    // "Centro", city "Santos" and state "SP" give three lines: "Rua A", then "NR: 10  BAIRRO:
    // Centro", then "CIDADE: Santos ESTADO: SP". The complement, when there is one, takes a line
    // of its own before the city.
    QString s;
    if (const QString v = campo("nmLogradouro"); !v.isEmpty())
        s += v + cr;
    if (const QString v = campo("nrNumero"); !v.isEmpty())
        s += QStringLiteral("NR: ") + v + QStringLiteral("  ");
    if (const QString v = campo("dsBairro"); !v.isEmpty())
        s += QStringLiteral("BAIRRO: ") + v;
    if (const QString v = campo("dsComplemento"); !v.isEmpty())
        s += cr + QStringLiteral("COMPLEMENTO: ") + v;
    if (const QString v = campo("dsCidade"); !v.isEmpty())
        s += cr + QStringLiteral("CIDADE: ") + v;
    if (const QString v = campo("dsUf"); !v.isEmpty())
        s += QStringLiteral(" ESTADO: ") + v;
    return s;
}

QString TDAOCliente::getTipoPessoa(int cdCliente)
{
    // The stored letter is answered as it is, "F" or "J" where getCliente tells the two apart, and
    // empty when the person is not found.
    return texto(zv::db::escalar(conexao(), QStringLiteral("SELECT Existir FROM Pessoa WHERE cdPessoa = :cdPessoa"),
                                 {{"cdPessoa", cdCliente}}));
}

namespace {

// The customer's cash-discount percentage (0 when null); a null value when he has no Cliente row.
QVariant descontoVista(int cdCliente)
{
    // Thanks to the COALESCE, a null answer can only mean that the row is missing, which is what
    // getPercentualDoPrecoComDescontoDecimal tests for.
    return zv::db::escalar(conexao(), QStringLiteral("SELECT COALESCE(vlDescVista, 0) AS vlDescVista FROM Cliente WHERE cdPessoa = :PESSOA"),
                           {{"PESSOA", cdCliente}});
}

} // namespace

double TDAOCliente::getDescontoPercentual(int cdCliente)
{
    return descontoVista(cdCliente).toDouble();
}

double TDAOCliente::getPercentualDoPrecoComDescontoDecimal(int cdCliente)
{
    const QVariant v = descontoVista(cdCliente);
    if (v.isNull()) // no Cliente row
        return 1;
    // The factor to multiply a price by: a discount of 10 gives 0.9, one of 100 gives 0. The
    // stored percentage is not limited to a range here.
    return 1 - v.toDouble() / 100;
}

zv::Currency TDAOCliente::getDescontoSelvane(int codigoCliente)
{
    // The discount is kept as text in dsMotivo, the same column possuiRestricaoPrevenda hands out
    // as the reason for a restriction. An empty text means no discount, while a text that is no
    // number ends in the error below.
    const QString valor = texto(zv::db::escalar(conexao(), QStringLiteral("SELECT dsMotivo FROM Cliente WHERE cdPessoa = :CDCLIENTE"),
                                                {{"CDCLIENTE", codigoCliente}}));
    if (valor.isEmpty())
        return {};
    // A number with a decimal comma or point, kept with two decimals as "0.00" formatting does.
    try {
        return zv::Currency::deTexto(valor).arredondaFormatado(2);
    } catch (const zv::Erro&) {
        // The parsing error is replaced by a message that sends the user to the customer's record,
        // where the text can be corrected.
        throw zv::Erro(QStringLiteral("O desconto do cliente está definido incorretamente. Verifique no cadastro do cliente!"));
    }
}

bool TDAOCliente::possuiRestricaoPrevenda(int codigoCliente, QString& motivo)
{
    // Cleared first, so that a caller who reuses the variable does not see an earlier customer's
    // reason when the answer is false.
    motivo.clear();
    Consulta q(conexao(), QStringLiteral("SELECT dsRestricao, dsMotivo FROM Cliente WHERE cdPessoa = :CDCLIENTE"));
    q.executa({{"CDCLIENTE", codigoCliente}});
    // The flag counts in either case, "s" or "S". The row test stands first because the value may
    // be read only once there is a row.
    if (!q.proxima() || texto(q.valor(QStringLiteral("dsRestricao"))).toUpper() != QLatin1String("S"))
        return false;
    motivo = texto(q.valor(QStringLiteral("dsMotivo")));
    return true;
}

bool TDAOCliente::emAtraso(int cliente)
{
    const QSqlDatabase db = conexao();
    // An installment is overdue once the configured days have passed since its due date.
    const QVariant dias = LeValorConfiguracao(db, QStringLiteral("dsDiasAtrazo"));
    // With 5 days configured and the server's date on the 20th, the limit is midnight at the start
    // of the 15th. Without the setting, data stays an invalid QDateTime and is passed on like
    // that.
    QDateTime data;
    if (!dias.isNull())
        data = QDateTime(zv::db::Relogio::agoraServidor(db).date().addDays(-dias.toInt()), QTime(0, 0));
    // The procedure answers an amount, and anything above zero counts as overdue.
    return TDModulo::SP_LIBERACAOVENDAS02(data, cliente) > zv::Currency();
}

bool TDAOCliente::possuiChequeDevolvido(int cliente)
{
    // As in emAtraso, the answer is an amount and any value above zero means yes.
    return TDModulo::SP_LIBERACAOVENDAS04(cliente) > zv::Currency();
}

bool TDAOCliente::isCliente_Crediario(const QString& cdPessoa)
{
    bool ok = false;
    // The code arrives as text: blanks around it are accepted, and anything that is not a whole
    // number answers false without a query.
    const int codigo = cdPessoa.trimmed().toInt(&ok);
    if (!ok)
        return false;
    // zv_fold takes case and accents away: "Crediário", "CREDIARIO" and "crediario" all match.
    Consulta q(conexao(), QStringLiteral("SELECT T.nmTipo FROM TpCliente T INNER JOIN Cliente C ON T.cdCodigo = C.cdCodigo "
                                         "WHERE C.cdPessoa = :cdPessoa AND zv_fold(T.nmTipo) LIKE :crediario"));
    // The pattern must itself be in lower case and without accents, as it is compared with the
    // folded name; "%Crediário%" would match nothing. The word may stand anywhere in the type's
    // name.
    q.executa({{"cdPessoa", codigo}, {"crediario", QStringLiteral("%crediario%")}});
    return q.proxima();
}

void TDAOCliente::FidelizaCliente(const TCliente& cliente, const TFator& fator, const QDateTime& DataFidelizacao)
{
    zv::dominio::comMotivo(QString(), [&] {
        // Factor and date are set in one statement, so a customer does not end up with only one of
        // them. The time of day is dropped and only the date is bound.
        zv::dominio::grava(QStringLiteral("UPDATE Cliente SET idFator = :idFator, dtFidelizacao = :dtFidelizacao "
                                          "WHERE cdPessoa = :cdPessoa"),
                           {{"idFator", fator.idFator()},
                            {"dtFidelizacao", DataFidelizacao.date()},
                            {"cdPessoa", cliente.codigo()}});
    });
}

void TDAOCliente::DesvincularClienteFidelidade(const TCliente& cliente)
{
    // Clears both columns FidelizaCliente sets, so no joining date remains for a customer outside
    // the scheme.
    zv::dominio::grava(QStringLiteral("UPDATE Cliente SET idFator = NULL, dtFidelizacao = NULL WHERE cdPessoa = :cdPessoa"),
                       {{"cdPessoa", cliente.codigo()}});
}

zv::Currency TDAOCliente::GetValorLiquidoComprasCliente(const QDateTime& dtInicial, const QDateTime& dtFinal,
                                                         const TCliente& cliente)
{
    const QSqlDatabase db = conexao();
    // The period as whole days: from the first day's start up to the start of the day after the last.
    const QDate inicio = dtInicial.date();
    // The upper limit is exclusive: with a last day of 31 March the rows must be before 1 April,
    // which takes in a sale at 23:59:59 without depending on how finely times are stored.
    const QDate fimMaisUmDia = dtFinal.date().addDays(1);

    // Paid sales: the cash rows of the customer's sales, not cancelled, store credit left out.
    Consulta vendas(db);
    // The sum runs over cash rows, so a sale paid in two parts adds both. A null dsCancelado is
    // admitted by its own test, whereas a row with a null dsExtenso is left out, because the
    // comparison with 'Credito' is then not true.
    vendas.prepara(QStringLiteral("SELECT SUM(C.vlValor) AS valorLiquido FROM Lancto L "
                                  "INNER JOIN Caixa C ON L.dsLancamento = C.dsLancamento AND L.cdPessoa = C.cdPessoa "
                                  "AND L.dsStatus = C.dsStatus "
                                  "WHERE L.cdPessoa = :cdPessoa AND L.dsStatus IN (%1) "
                                  "AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S') "
                                  "AND C.dsExtenso <> 'Credito' AND C.dsCaixa = 'Venda de Produtos' "
                                  "AND L.dtDataHora >= :dtInicial AND L.dtDataHora < :dtFimMaisUmDia")
                       .arg(MarcasStatus));
    ligaStatus(vendas);
    vendas.params({{"cdPessoa", cliente.codigo()}, {"dtInicial", inicio}, {"dtFimMaisUmDia", fimMaisUmDia}});
    vendas.executa();
    // A SUM without GROUP BY answers one row even when nothing matches, with null as its value.
    const zv::Currency pagas = vendas.proxima() ? zv::Currency::deVariant(vendas.valor(0)) : zv::Currency();

    // The items of products kept out of the loyalty scheme, by the launches' issue day.
    Consulta excluidos(db);
    // This side is valued at unit price times quantity and dated by dtEmissao, while the payments
    // above are dated by dtDataHora. The two sums therefore need not cover exactly the same sales.
    excluidos.prepara(QStringLiteral("SELECT SUM(I.vlUnitario * I.nrQtd) AS valorLiquido FROM Lancto L "
                                     "INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa "
                                     "AND L.dsStatus = I.dsStatus "
                                     "INNER JOIN Produto P ON I.cdProduto = P.cdProduto "
                                     "WHERE L.cdPessoa = :cdPessoa AND L.dsStatus IN (%1) "
                                     "AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S') "
                                     "AND L.dtEmissao >= :dtInicial AND L.dtEmissao < :dtFimMaisUmDia "
                                     "AND COALESCE(P.ExcluirProdutoFidelidade, 0) = 1")
                          .arg(MarcasStatus));
    ligaStatus(excluidos);
    excluidos.params({{"cdPessoa", cliente.codigo()}, {"dtInicial", inicio}, {"dtFimMaisUmDia", fimMaisUmDia}});
    excluidos.executa();
    const zv::Currency fora = excluidos.proxima() ? zv::Currency::deVariant(excluidos.valor(0)) : zv::Currency();

    const zv::Currency liquido = pagas - fora;
    // The excluded items can exceed the payments, for instance when they were paid with store
    // credit, which the first sum leaves out. Payments of 300 less 120 give 180, but 100 less 120
    // give 0 instead of -20.
    return liquido < zv::Currency() ? zv::Currency() : liquido;
}

void TDAOCliente::DesvinculaTabelaPreco(zv::db::Transacao& t, int cdTabelaPreco)
{
    // Runs on the connection of the caller's transaction, so the unlinking is kept or undone with
    // the rest of his work. getCliente then reads these customers with price table 0.
    zv::db::executa(t.db(), QStringLiteral("UPDATE Cliente SET cdTabelaPreco = NULL WHERE cdTabelaPreco = :tabela"),
                    {{"tabela", cdTabelaPreco}});
}
