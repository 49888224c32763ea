/*
 * Builds and runs the receivables report queries, lists the choices of their filters, sums a
 * customer's cheques and writes report rows to a spreadsheet. The report statements grow from
 * selecaoRelContas, whose text ends inside its WHERE clause so that filter, state and period
 * conditions can be appended; they are then wrapped as R and sorted by column alias. Text and
 * bound values travel together in a SqlRelatorio to leRelReceber, which adds the derived columns,
 * and exportaRelReceber picks its columns from those rows by name. Renaming an alias therefore
 * touches the sort and the reader, and renaming a report column touches the export.
 */
#include "receivables/relatorios/ConsultaRelReceber.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/spreadsheet/Celulas.h"
#include "platform/spreadsheet/EscritorXlsx.h"

#include <QColor>

namespace zv::receber {

namespace {

// The receivables' half: customers (through their Cliente row when `juntaCliente`), documents not
// cancelled.
QString selecaoRelatorio(const QString& pessoa, bool juntaCliente)
{
    // The inner join drops persons without a Cliente row and brings in the alias C, which the
    // customer-type filter needs for C.cdCodigo. Callers that select the card as the person pass
    // false.
    return selecaoRelContas(pessoa, QStringLiteral("C"),
                            juntaCliente ? QStringLiteral(" INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa") : QString())
           + QStringLiteral(" AND L.dsCancelado IS NULL");
}

// The conditions both halves share: credits, cost centres, state and period. `sufixo` keeps the
// second half's parameters apart.
QString condicoesComuns(const FiltroRelReceber& f, const QString& sufixo, QVariantMap& valores)
{
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    // The two choices exclude one another: a report shows credits (status 'Y') or the other
    // documents, not both together.
    QString s = f.somenteCreditos ? QStringLiteral(" AND L.dsStatus = 'Y'") : QStringLiteral(" AND L.dsStatus <> 'Y'");
    if (!f.centrosCusto.isEmpty()) {
        QStringList codigos;
        for (int c : f.centrosCusto)
            codigos << QString::number(c);
        // The trailing underscore keeps the names of the two halves apart: the first binds CC_0,
        // CC_1 and so on, the second, with suffix "_1", binds CC_1_0, CC_1_1. An empty list skips
        // all this and leaves the cost centre unrestricted.
        const QString prefixo = QStringLiteral("CC") + sufixo + QLatin1Char('_');
        s += QStringLiteral(" AND L.cdTipo ") + zv::db::marcasIn(prefixo, codigos.size());
        for (int i = 0; i < f.centrosCusto.size(); ++i)
            valores.insert(prefixo + QString::number(i), f.centrosCusto[i]);
    }
    // The state is judged by the computed balance. Partial asks for three things at once:
    // something amortized, something still open and no payment date. Any other value of f.tipo
    // adds no condition.
    switch (f.tipo) {
    case FiltroRelReceber::AReceber: s += QStringLiteral(" AND %1 > 0").arg(saldo); break;
    case FiltroRelReceber::Recebidas: s += QStringLiteral(" AND %1 = 0").arg(saldo); break;
    case FiltroRelReceber::Parcial:
        s += QStringLiteral(" AND COALESCE(A.vlAmortizado, 0) > 0 AND %1 > 0 AND A.dtPagamento IS NULL").arg(saldo);
        break;
    default: break;
    }
    static const char* colunasData[] = {"A.dtVencimento", "L.dtEmissao", "A.dtPagamento"};
    // An index outside the table falls back to the due date.
    const int d = (f.data >= 0 && f.data < 3) ? f.data : 0;
    // Both ends are included, and a null date fails the comparison: with the period on the payment
    // date, instalments that have no such date are left out. With suffix "_1" the names become
    // DTINI_1 and DTFIM_1.
    s += QStringLiteral(" AND %1 >= :DTINI%2 AND %1 <= :DTFIM%2").arg(QString::fromLatin1(colunasData[d]), sufixo);
    valores.insert(QStringLiteral("DTINI") + sufixo, f.inicial);
    valores.insert(QStringLiteral("DTFIM") + sufixo, f.final);
    return s;
}

// ORDER BY over the united rows (R); an empty date sorts first on both engines.
QString ordemRelatorio(int data, int grupo)
{
    // The CASE yields 0 for a null and 1 otherwise, so sorting on it first puts the nulls in front
    // without relying on the engine's own default.
    auto d = [](const char* c) {
        return QStringLiteral("CASE WHEN R.%1 IS NULL THEN 0 ELSE 1 END, R.%1").arg(QString::fromLatin1(c));
    };
    const QString venc = d("dtVencimento"), emis = d("dtEmissao"), pag = d("dtPagamento"), vend = d("cdComissao");
    QString o;
    // Grouping by salesman is tested first and sorts by due date whatever date the period uses;
    // rows without a salesman come first. In the customer groupings below, the code follows the
    // name so that two customers of the same name do not mix their rows.
    if (grupo == FiltroRelReceber::PorVendedor)
        o = vend + QStringLiteral(", ") + venc;
    else if (data == FiltroRelReceber::Emissao)
        o = grupo == FiltroRelReceber::PorDevedor       ? QStringLiteral("zv_ordem(R.Nome), R.\"Código\", ") + emis
            : grupo == FiltroRelReceber::PorCentroCusto ? QStringLiteral("R.cdTipo, ") + emis
                                                         : emis + QStringLiteral(", ") + venc + QStringLiteral(", zv_ordem(R.Nome)");
    else if (data == FiltroRelReceber::Pagamento)
        o = grupo == FiltroRelReceber::PorDevedor       ? QStringLiteral("zv_ordem(R.Nome), R.\"Código\", ") + pag
            : grupo == FiltroRelReceber::PorCentroCusto ? QStringLiteral("R.cdTipo, ") + pag
                                                         : pag + QStringLiteral(", ") + venc + QStringLiteral(", zv_ordem(R.Nome)");
    else
        o = grupo == FiltroRelReceber::PorDevedor       ? QStringLiteral("zv_ordem(R.Nome), R.\"Código\", ") + venc
            : grupo == FiltroRelReceber::PorCentroCusto ? QStringLiteral("R.cdTipo, ") + venc
                                                         : venc + QStringLiteral(", zv_ordem(R.Nome)");
    // These last keys settle ties, so rows with equal dates and names keep a stable order between
    // runs. The quoted aliases must be spelled exactly as in selecaoRelContas.
    return QStringLiteral(" ORDER BY ") + o + QStringLiteral(", R.\"Lançamento\", R.Documento NULLS FIRST, R.\"Código\"");
}

double dinheiro(const QVariant& v)
{
    return zv::Currency::deVariant(v).paraDouble();
}

// Drops the time of day; the callers that need to tell a missing date test isValid on the result.
QDate data(const QVariant& v)
{
    return zv::db::momentoDe(v).date();
}

} // namespace

// The arguments go into the SQL text itself, not into bound values, so they have to be fixed
// fragments written in code. pessoa is the Lancto column joined to Pessoa: with L.cdConvenio the
// rows come out under the card, and documents without one disappear. juncao may be empty and
// otherwise must start with a blank.
QString selecaoRelContas(const QString& pessoa, const QString& tipoCusto, const QString& juncao)
{
    // The kind letter is one of the callers' constants, never typed.
    Q_ASSERT(tipoCusto == QLatin1String("C") || tipoCusto == QLatin1String("D"));
    // The left joins keep a person who has no row in P_Juridica or P_Fisica, with nmRazao, CGC or
    // dsCpf null. Two discounts leave under different aliases: vlDesconto is the instalment's and
    // Desconto the document's. The text stops after a condition, so what follows has to begin with
    // " AND".
    return QStringLiteral(
               "SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS Nome, T.cdTipo AS cdTipo, T.dsCusto AS dsCusto,"
               " A.dsLancamento AS \"Lançamento\", A.dsDocumento AS Documento, L.cdConvenio AS cdConvenio,"
               " A.nrParcelas AS nrParcela, L.nrParcelas AS nrParcelasDoc, A.vlValor AS Valor,"
               " A.vlAmortizado AS vlAmortizado, L.cdComissao AS cdComissao, %1 AS Saldo,"
               " A.dtVencimento AS dtVencimento, A.dtPagamento AS dtPagamento, L.dtEmissao AS dtEmissao,"
               " COALESCE(A.vlAcrescimo, 0) AS vlAcrescimo, A.vlDesconto AS vlDesconto, L.vlDesconto AS Desconto,"
               " L.vlValor AS Total, A.dsBoleto AS dsBoleto, A.dsObservacao AS dsObservacao,"
               " J.nmRazao AS nmRazao, F.dsCpf AS dsCpf, J.CGC AS CGC"
               " FROM Lancto L"
               " INNER JOIN Parcela A ON L.cdPessoa = A.cdPessoa AND L.dsStatus = A.dsStatus AND L.dsLancamento = A.dsLancamento"
               " INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo"
               " INNER JOIN Pessoa P ON %2 = P.cdPessoa%3"
               " LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa"
               " LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa"
               " WHERE T.dsStatus = '%4'")
        .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A")), pessoa, juncao, tipoCusto);
}

// Returns the texts and codes for one filter position; a position without a list of its own, such
// as the observation, gives an empty list.
QList<ItemFiltroRel> itensFiltroRel(const QSqlDatabase& db, int filtro, bool cartaoAtivo)
{
    QList<ItemFiltroRel> itens;
    // Expects the text in the first column and the code in the second. With comCodigo the code is
    // also shown, as in "Shop | 7"; without it the code travels in the item alone.
    auto le = [&](const QString& sql, bool comCodigo, const QString& separador = QStringLiteral(" | ")) {
        zv::db::Consulta q(db, sql);
        q.executa();
        while (q.proxima()) {
            const QString texto = q.valor(0).toString().trimmed();
            const QVariant codigo = q.valor(1).toInt();
            itens.append({comCodigo ? texto + separador + codigo.toString() : texto, codigo});
        }
    };
    switch (filtro) {
    case FiltroRelReceber::Devedor:
        le(QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser IN ('C', 'I') ORDER BY zv_ordem(nmPessoa), cdPessoa"), true);
        break;
    case FiltroRelReceber::Cartao:
        // The flag changes which persons are offered: those of Ser 'T' when it is on, those of Ser
        // 'Y' when it is off.
        le(cartaoAtivo ? QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'T' ORDER BY zv_ordem(nmPessoa), cdPessoa")
                       : QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'Y' ORDER BY zv_ordem(nmPessoa), cdPessoa"),
           true);
        // The null code is what montaConsultaRelReceber tests to accept any card, so it must not
        // become 0, which would be bound as a real code.
        if (cartaoAtivo)
            itens.append({QStringLiteral("(Todos)"), QVariant()});
        break;
    case FiltroRelReceber::CentroCusto:
        le(QStringLiteral("SELECT dsCusto, cdTipo FROM TpLancto WHERE dsStatus = 'C' ORDER BY zv_ordem(dsCusto), cdTipo"), false);
        break;
    case FiltroRelReceber::TipoCliente:
        le(QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo"), false);
        break;
    case FiltroRelReceber::Cobranca:
        le(QStringLiteral("SELECT dsDescricao, cdCobranca FROM TP_COBRANCA ORDER BY zv_ordem(dsDescricao), cdCobranca"), false);
        break;
    case FiltroRelReceber::Vendedor:
        le(QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'U' ORDER BY zv_ordem(nmPessoa), cdPessoa"), true);
        break;
    case FiltroRelReceber::Banco: {
        // Banks without an active account are not offered. DISTINCT is needed because a bank joins
        // once per account.
        zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT B.cdBanco, B.nmBanco FROM Banco B"
                                              " INNER JOIN Conta C ON B.cdBanco = C.cdBanco WHERE C.ativo = 1"
                                              " ORDER BY B.cdBanco"));
        q.executa();
        while (q.proxima()) {
            // "|" of a name becomes "-", as every item of this list.
            const QString nome = q.valor(1).toString().trimmed().replace(QLatin1Char('|'), QLatin1Char('-'));
            // The code comes before the first hyphen, so a hyphen inside the name does not disturb
            // reading the code back from the text.
            itens.append({q.valor(0).toString() + QStringLiteral(" - ") + nome, q.valor(0).toInt()});
        }
        // Added after the query's rows, so it stands last even when a bank has a higher code, and
        // appears when no bank is found.
        itens.append({QStringLiteral("200 - COFRE"), 200});
        break;
    }
    default: break;
    }
    return itens;
}

// Puts the statement together in a fixed order: selection, filter, shared conditions, the optional
// card half, then the wrapping and the sort. The shared conditions must be added before UNION ALL,
// since they belong to the first half.
SqlRelatorio montaConsultaRelReceber(const FiltroRelReceber& f)
{
    SqlRelatorio r;
    const bool cartao = f.filtro == FiltroRelReceber::Cartao;
    // Filtering by card makes the card the person of the row, and then the Cliente join is left
    // out; otherwise the customer is the person and has to have a Cliente row.
    QString corpo = selecaoRelatorio(cartao ? QStringLiteral("L.cdConvenio") : QStringLiteral("L.cdPessoa"), !cartao);
    const QString clientes = QStringLiteral(" AND P.Ser IN ('C', 'I')");
    const QString semCartao = QStringLiteral(" AND L.cdConvenio IS NULL");
    // Besides returning the condition, this binds CODIGO. One case of the switch runs, so the name
    // is used once. It also keeps out documents owed through a card, which have their own filter
    // and half.
    auto porCodigo = [&](const char* coluna) {
        r.valores.insert(QStringLiteral("CODIGO"), f.codigo.toInt());
        return clientes + QStringLiteral(" AND %1 = :CODIGO").arg(QString::fromLatin1(coluna)) + semCartao;
    };
    switch (f.filtro) {
    case FiltroRelReceber::Devedor: corpo += porCodigo("L.cdPessoa"); break;
    case FiltroRelReceber::Cartao:
        corpo += QStringLiteral(" AND P.Ser IN ('T', 'C')");
        if (f.codigo.isNull()) {
            corpo += QStringLiteral(" AND L.cdConvenio IS NOT NULL");
        } else {
            corpo += QStringLiteral(" AND L.cdConvenio = :CODIGO");
            r.valores.insert(QStringLiteral("CODIGO"), f.codigo.toInt());
        }
        break;
    case FiltroRelReceber::CentroCusto: corpo += porCodigo("L.cdTipo"); break;
    case FiltroRelReceber::TipoCliente: corpo += porCodigo("C.cdCodigo"); break;
    case FiltroRelReceber::Observacao: {
        // The text as typed is the pattern, its "%" wildcards kept; compared folded, as every search.
        const auto obs = zv::db::filtroTexto(QStringLiteral("A.dsObservacao"), QStringLiteral("OBS"), f.texto, zv::db::Busca::Padrao);
        // The condition and its parameter come as a pair from filtroTexto, so the value has to be
        // stored under obs.parametro for the text to find it.
        corpo += clientes + QStringLiteral(" AND ") + obs.sql + semCartao;
        r.valores.insert(obs.parametro, obs.valor);
        break;
    }
    case FiltroRelReceber::Cobranca: corpo += porCodigo("L.cdCobranca"); break;
    case FiltroRelReceber::Vendedor: corpo += porCodigo("L.cdComissao"); break;
    default: corpo += clientes + semCartao; break; // none, or the bank (only the bank-account report reads it)
    }
    corpo += condicoesComuns(f, QString(), r.valores);
    // No document can appear twice: the first half requires cdConvenio to be null and this one
    // requires it not to be. Both halves come from the same SELECT, so their columns line up, and
    // the suffix gives this half its own parameters in the shared map.
    if (f.filtro == FiltroRelReceber::Nenhum && f.comCartao) {
        // The documents owed by cards, under the card.
        corpo += QStringLiteral(" UNION ALL ") + selecaoRelatorio(QStringLiteral("L.cdConvenio"), false)
                 + QStringLiteral(" AND P.Ser IN ('C', 'T') AND L.cdConvenio IS NOT NULL")
                 + condicoesComuns(f, QStringLiteral("_1"), r.valores);
    }
    // The wrapping lets the sort name the aliases for one half or two alike.
    r.sql = QStringLiteral("SELECT * FROM (") + corpo + QStringLiteral(") R") + ordemRelatorio(f.data, f.agrupamento);
    return r;
}

// Lists one customer's instalments with an open balance, whatever their dates. limiteCredito true
// takes the documents other than credits, false takes the credits (status 'Y'). Documents owed
// through a card are left out in both cases.
SqlRelatorio montaConsultaCreditoCliente(int cdCliente, bool limiteCredito)
{
    SqlRelatorio r;
    r.sql = QStringLiteral("SELECT * FROM (") + selecaoRelatorio(QStringLiteral("L.cdPessoa"), false)
            + QStringLiteral(" AND P.cdPessoa = :CD AND P.Ser IN ('C', 'I') AND L.cdConvenio IS NULL AND %1 > 0")
                  .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A")))
            + (limiteCredito ? QStringLiteral(" AND L.dsStatus <> 'Y'") : QStringLiteral(" AND L.dsStatus = 'Y'"))
            + QStringLiteral(") R ORDER BY zv_ordem(R.Nome), R.\"Código\", R.dtVencimento NULLS FIRST, R.\"Lançamento\", R.Documento NULLS FIRST");
    r.valores.insert(QStringLiteral("CD"), cdCliente);
    return r;
}

// Binds the values, runs the statement and turns its rows into report rows. dataBase is the day
// against which overdue amounts and day counts are measured, so the same rows give other figures
// on another day.
zv::rel::Dados leRelReceber(const QSqlDatabase& db, const SqlRelatorio& consulta, const QDate& dataBase)
{
    zv::db::Consulta q(db, consulta.sql);
    for (auto it = consulta.valores.cbegin(); it != consulta.valores.cend(); ++it)
        q.param(it.key(), it.value());
    q.executa();
    static const QStringList colunas = {
        QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("cdTipo"), QStringLiteral("dsCusto"),
        QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Parcela"), QStringLiteral("Valor"),
        QStringLiteral("vlAmortizado"), QStringLiteral("Saldo"), QStringLiteral("dtVencimento"),
        QStringLiteral("dtPagamento"), QStringLiteral("dtEmissao"), QStringLiteral("vlAcrescimo"),
        QStringLiteral("vlDesconto"), QStringLiteral("Diferenca"), QStringLiteral("Desconto"), QStringLiteral("Total"),
        QStringLiteral("dsBoleto"), QStringLiteral("vlVencido"), QStringLiteral("vlAVencer"), QStringLiteral("CPF/CNPJ"),
        QStringLiteral("dsObservacao"), QStringLiteral("cdComissao"), QStringLiteral("cdConvenio"), QStringLiteral("Razao")};
    zv::rel::Dados dados(colunas);
    // A null that still has the date type, so the two date columns hold one type whether or not a
    // date exists.
    const QVariant semData{QMetaType(QMetaType::QDate)};
    while (q.proxima()) {
        const QDate venc = data(q.valor(QStringLiteral("dtVencimento")));
        const QDate pag = data(q.valor(QStringLiteral("dtPagamento")));
        const double saldo = dinheiro(q.valor(QStringLiteral("Saldo")));
        // The comparison is strict: an instalment due on dataBase itself is not overdue. Without a
        // due date it is not overdue either, so its balance goes to vlAVencer. The balance lands
        // in one of the two columns and the other gets 0.
        const bool vencida = venc.isValid() && venc < dataBase;
        // Diferenca counts days from the due date to this one. Due on the 1st and paid on the 5th
        // gives 4; paid two days early gives -2; unpaid, it runs to dataBase. Without a due date
        // the column stays null.
        const QDate fim = pag.isValid() ? pag : dataBase;
        const QString cpf = q.valor(QStringLiteral("dsCpf")).toString().trimmed();
        // The CPF wins when both exist. With neither, the text is empty and the column shows just
        // the " ." added below.
        const QString documento = cpf.isEmpty() ? q.valor(QStringLiteral("CGC")).toString().trimmed() : cpf;
        const QString razao = q.valor(QStringLiteral("nmRazao")).toString().trimmed();
        const QString nome = q.valor(QStringLiteral("Nome")).toString();
        const QVariant parcela = q.valor(QStringLiteral("nrParcela")), total = q.valor(QStringLiteral("nrParcelasDoc"));
        // Values go in by position and must follow the order of colunas. The instalment is padded
        // to two characters on each side of the bar, so 3 of 12 reads "3 /12". Razao falls back to
        // the person's name when nmRazao is blank.
        dados.acrescenta({q.valor(QStringLiteral("Código")).toInt(), nome, q.valor(QStringLiteral("cdTipo")),
                          q.valor(QStringLiteral("dsCusto")).toString(), q.valor(QStringLiteral("Lançamento")).toString(),
                          q.valor(QStringLiteral("Documento")).toString(),
                          QString::number(parcela.toInt()).leftJustified(2) + QLatin1Char('/')
                              + QString::number(total.toInt()).leftJustified(2),
                          dinheiro(q.valor(QStringLiteral("Valor"))), dinheiro(q.valor(QStringLiteral("vlAmortizado"))),
                          saldo, venc.isValid() ? QVariant(venc) : semData, pag.isValid() ? QVariant(pag) : semData,
                          data(q.valor(QStringLiteral("dtEmissao"))), dinheiro(q.valor(QStringLiteral("vlAcrescimo"))),
                          dinheiro(q.valor(QStringLiteral("vlDesconto"))),
                          venc.isValid() ? QVariant(venc.daysTo(fim)) : QVariant(),
                          dinheiro(q.valor(QStringLiteral("Desconto"))), dinheiro(q.valor(QStringLiteral("Total"))),
                          q.valor(QStringLiteral("dsBoleto")).toString(), vencida ? saldo : 0.0, vencida ? 0.0 : saldo,
                          documento + QStringLiteral(" ."), q.valor(QStringLiteral("dsObservacao")).toString(),
                          q.valor(QStringLiteral("cdComissao")), q.valor(QStringLiteral("cdConvenio")),
                          razao.isEmpty() ? nome : razao});
    }
    return dados;
}

ChequesCliente chequesCliente(const QSqlDatabase& db, int cdCliente, const QDate& hoje)
{
    ChequesCliente c;
    // Counts cheques with status 'A', plus those with status 'T' whose dtCompensacao is later than
    // hoje; one dated hoje is already out. COALESCE turns the null sum of a customer without
    // cheques into 0.
    c.aCompensar = dinheiro(zv::db::escalar(
        db,
        QStringLiteral("SELECT COALESCE(SUM(vlCheque), 0) FROM Cheque WHERE cdPessoa = :CD"
                       " AND (dsStatus = 'A' OR (dsStatus = 'T' AND dtCompensacao > :HOJE))"),
        {{"CD", cdCliente}, {"HOJE", hoje}}));
    c.devolvidos = dinheiro(zv::db::escalar(
        db, QStringLiteral("SELECT COALESCE(SUM(vlCheque), 0) FROM Cheque WHERE cdPessoa = :CD AND dsStatus = 'D'"),
        {{"CD", cdCliente}}));
    return c;
}

// The order here fixes the sheet's letters, and exportaRelReceber names its summed columns by
// position, so inserting or moving a column means changing that list too. The names must exist
// among the columns of leRelReceber.
QStringList colunasExportacaoReceber()
{
    return {QStringLiteral("Código"),       QStringLiteral("Nome"),        QStringLiteral("Lançamento"),
            QStringLiteral("Documento"),    QStringLiteral("Parcela"),     QStringLiteral("Valor"),
            QStringLiteral("vlAmortizado"), QStringLiteral("Saldo"),       QStringLiteral("dtVencimento"),
            QStringLiteral("dtPagamento"),  QStringLiteral("vlDesconto"),  QStringLiteral("CPF/CNPJ"),
            QStringLiteral("dsObservacao")};
}

void exportaRelReceber(const zv::rel::Dados& dados, const QString& arquivo)
{
    using zv::planilha::EstiloCelula;
    const QStringList colunas = colunasExportacaoReceber();
    // The amount columns F, G, H and K carry the sums.
    const QList<int> somadas = {6, 7, 8, 11};
    // The second section applies to negative amounts and shows them in parentheses with the
    // currency sign; the first leaves room for the closing parenthesis so that the digits line up.
    const QString formatoValor = QStringLiteral("#,##0.00_);(R$ #,##0.00)");

    zv::planilha::EscritorXlsx x(arquivo);
    x.novaPlanilha();
    EstiloCelula cabecalho, texto, valor;
    cabecalho.negrito = true;
    cabecalho.fundo = QColor(204, 204, 255);
    cabecalho.borda = texto.borda = valor.borda = true;
    valor.formato = formatoValor;
    // Rows and columns of the sheet count from 1, hence c + 1; the titles take row 1.
    for (int c = 0; c < colunas.size(); ++c)
        x.escreve(1, c + 1, colunas[c], cabecalho);

    // One element more than the columns, so that the sheet's column number is the index; element 0
    // is unused.
    std::vector<double> somas(colunas.size() + 1, 0.0);
    const int n = dados.quantidade();
    for (int i = 0; i < n; ++i) {
        const int linha = i + 2;
        for (int c = 0; c < colunas.size(); ++c) {
            const QString& nome = colunas[c];
            QVariant v = dados.valor(i, nome);
            // Amounts are written as numbers, which SUM can add, and skip the text handling below.
            if (somadas.contains(c + 1)) {
                const double d = v.toDouble();
                somas[c + 1] += d;
                x.escreve(linha, c + 1, d, valor);
                continue;
            }
            if (nome.startsWith(QLatin1String("dt"))) {
                const QDate d = v.toDate();
                // A blank before the date keeps it as the text it is shown as.
                v = d.isValid() ? QVariant(QLatin1Char(' ') + d.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
            } else if (nome == QLatin1String("Parcela")) {
                // Instalment 3 of 12 is written as "3 /12.".
                v = v.toString() + QLatin1Char('.');
            }
            x.escreve(linha, c + 1, v, texto);
        }
    }
    // Without records there is nothing to add up: the titles alone.
    const int totais = n + 2;
    // With 3 records the data fills rows 2 to 4 and the totals go to row 5, as =SUM(F2:F4) in the
    // first summed column. The sum gathered in the loop goes along with the formula, so both must
    // cover the same rows.
    for (int c : n > 0 ? somadas : QList<int>{}) {
        const QString letra = zv::planilha::letrasColuna(c);
        x.escreveFormula(totais, c, QStringLiteral("=SUM(%1%2:%1%3)").arg(letra).arg(2).arg(n + 1), somas[c], valor);
    }
    // Both calls come after the last cell, so that the totals count for the widths and the file is
    // closed once complete.
    x.ajustaColunas();
    x.fecha();
}

} // namespace zv::receber
