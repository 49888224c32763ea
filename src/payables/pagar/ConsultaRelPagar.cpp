/*
 * Builds the SQL of the payables report from the print page's choices and turns its result into
 * rows ready to print. The text grows in a fixed order: the selection shared with the receivables,
 * conditions that each begin with AND, an optional second selection for the cards, and an outer
 * SELECT that sorts the united rows. One ConsultaPreparada collects the parameters meanwhile, so a
 * condition and its value are added together. Reading goes through the receivables reader, after
 * which the day count is replaced row by row.
 */
#include "payables/pagar/ConsultaRelPagar.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

namespace zv::pagar {

namespace {

using zv::receber::FiltroRelReceber;

// The state line ("A Pagar", "Pagas") and the period line by the date kind; `sufixo` keeps the
// card part's period values apart.
QString estadoEPeriodo(const FiltroRelPagar& f, const QString& sufixo, ConsultaPreparada& c)
{
    // The state is worked out from the balance by the shared rule on alias A, not read from a
    // status column. Choices other than APagar and Pagas add no balance condition.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    QString s;
    if (f.tipo == FiltroRelPagar::APagar)
        s += QStringLiteral(" AND %1 > 0").arg(saldo);
    else if (f.tipo == FiltroRelPagar::Pagas)
        s += QStringLiteral(" AND %1 = 0").arg(saldo);
    static const char* colunas[] = {"A.dtVencimento", "L.dtEmissao", "A.dtPagamento"};
    // A kind outside 0 to 2 falls back to the due date, which also keeps the array index in range.
    const int d = (f.data >= 0 && f.data < 3) ? f.data : 0;
    // Both ends of the period are included. With data = 2 and the suffix "_1" this gives
    // A.dtPagamento >= :Dt_Inicial_1 AND A.dtPagamento <= :Dt_Final_1; an instalment without a
    // payment date fails that comparison and drops out, whatever state is chosen.
    s += QStringLiteral(" AND %1 >= :Dt_Inicial%2 AND %1 <= :Dt_Final%2").arg(QString::fromLatin1(colunas[d]), sufixo);
    c.param(QStringLiteral("Dt_Inicial") + sufixo, f.inicial);
    c.param(QStringLiteral("Dt_Final") + sufixo, f.final);
    return s;
}

// The filter's line of the creditors' part.
QString linhaFiltro(const FiltroRelPagar& f, ConsultaPreparada& c)
{
    // Rows with a cdConvenio are left out because the card part of montaConsultaRelPagar takes
    // only rows that have one; the two parts cannot overlap, so UNION ALL lists no instalment
    // under both.
    const QString semCartao = QStringLiteral(" AND L.cdConvenio IS NULL");
    switch (f.filtro) {
    case FiltroRelPagar::Credor:
        // A null code converts to 0 and would be searched as code 0, so this kind, like the cost
        // group, needs a chosen code. Only the card filter reads null as all.
        c.param(QStringLiteral("Codigo"), f.codigo.toInt());
        return QStringLiteral(" AND P.cdPessoa = :Codigo") + semCartao;
    case FiltroRelPagar::GrupoCusto:
        c.param(QStringLiteral("Codigo"), f.codigo.toInt());
        return QStringLiteral(" AND T.cdCusto = :Codigo") + semCartao;
    case FiltroRelPagar::Observacao: {
        // The text as typed is the pattern, its "%" wildcards kept; compared folded, as every search.
        const auto obs = zv::db::filtroTexto(QStringLiteral("A.dsObservacao"), QStringLiteral("Observacao"), f.texto,
                                             zv::db::Busca::Padrao);
        c.param(obs.parametro, obs.valor);
        return QStringLiteral(" AND ") + obs.sql + semCartao;
    }
    case FiltroRelPagar::Cartao:
        if (f.codigo.isNull())
            return QStringLiteral(" AND L.dsCancelado IS NULL AND P.Ser IN ('T', 'C', 'F') AND L.cdConvenio IS NOT NULL");
        c.param(QStringLiteral("Codigo"), f.codigo.toInt());
        return QStringLiteral(" AND L.dsCancelado IS NULL AND P.Ser IN ('T', 'C', 'F') AND L.cdConvenio = :Codigo");
    default:
        // None, or the bank (only the bank-account report reads it).
        return semCartao;
    }
}

// ORDER BY over the united rows (R) by the date kind and the grouping; an empty date sorts first
// on both engines.
QString ordemRelPagar(int data, int grupo)
{
    // Bare column names, unlike the A. and L. ones of the period condition: the sort runs outside
    // the subquery, where only its output columns, under R, can be seen.
    static const char* colunas[] = {"dtVencimento", "dtEmissao", "dtPagamento"};
    const int d = (data >= 0 && data < 3) ? data : 0;
    const QString coluna = QString::fromLatin1(colunas[d]);
    const QString porData = QStringLiteral("CASE WHEN R.%1 IS NULL THEN 0 ELSE 1 END, R.%1").arg(coluna);
    QString o;
    if (grupo == FiltroRelPagar::PorCentroCusto)
        o = QStringLiteral("R.cdTipo, ") + porData;
    else if (grupo == FiltroRelPagar::PorCredor || grupo == FiltroRelPagar::PorFornecedor)
        o = QStringLiteral("zv_ordem(R.Nome), R.\"Código\", ") + porData;
    else
        o = porData + QStringLiteral(", zv_ordem(R.Nome)");
    return QStringLiteral(" ORDER BY ") + o + QStringLiteral(", R.\"Lançamento\", R.Documento NULLS FIRST, R.\"Código\"");
}

} // namespace

QList<ItemFiltroRel> itensFiltroRelPagar(const QSqlDatabase& db, int filtro, bool cartaoAtivo)
{
    QList<ItemFiltroRel> itens;
    // Each query given to this helper must return the text first and the code second. With
    // comCodigo, the name "X" and code 12 become "X | 12"; without it the text stands alone and
    // the code travels only in the item's value.
    auto le = [&](const QString& sql, bool comCodigo) {
        zv::db::Consulta q(db, sql);
        q.executa();
        while (q.proxima()) {
            const QString texto = q.valor(0).toString().trimmed();
            const QVariant codigo = q.valor(1).toInt();
            itens.append({comCodigo ? texto + QStringLiteral(" | ") + codigo.toString() : texto, codigo});
        }
    };
    switch (filtro) {
    case FiltroRelPagar::Credor:
        // UNION drops repeated pairs, so a person with several supplier rows is offered once. The
        // union is wrapped as X so that it can be sorted by an expression, which a compound SELECT
        // does not accept directly.
        le(QStringLiteral("SELECT * FROM (SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa"
                          " WHERE P.Ser = 'F' AND F.dsFlag IS NULL"
                          " UNION SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser IN ('D', 'T', 'P')) X"
                          " ORDER BY zv_ordem(X.nmPessoa), X.cdPessoa"),
           true);
        break;
    case FiltroRelPagar::GrupoCusto:
        le(QStringLiteral("SELECT dsCusto AS Descricao, cdCusto AS Codigo FROM GpCusto ORDER BY zv_ordem(dsCusto), cdCusto"), false);
        break;
    case FiltroRelPagar::Cartao:
        itens = zv::receber::itensFiltroRel(db, FiltroRelReceber::Cartao, cartaoAtivo);
        break;
    case FiltroRelPagar::Banco: itens = zv::receber::itensFiltroRel(db, FiltroRelReceber::Banco, cartaoAtivo); break;
    default: break;
    }
    return itens;
}

ConsultaPreparada montaConsultaRelPagar(const FiltroRelPagar& f)
{
    ConsultaPreparada c;
    QString corpo = zv::receber::selecaoRelContas(QStringLiteral("L.cdPessoa"), QStringLiteral("D"))
                    + QStringLiteral(" AND L.dsStatus <> 'Y'");
    if (!f.centrosCusto.isEmpty()) {
        QList<QVariant> codigos;
        for (int codigo : f.centrosCusto)
            codigos << codigo;
        corpo += QStringLiteral(" AND L.cdTipo IN (") + c.lista(QStringLiteral("Centro"), codigos) + QLatin1Char(')');
    }
    corpo += linhaFiltro(f, c);
    if (f.agrupamento == FiltroRelPagar::PorFornecedor)
        corpo += QStringLiteral(" AND P.Ser IN ('F')");
    // A document without the accounting flag is one of the others.
    if (f.documentos == FiltroRelPagar::Contabilidade)
        corpo += QStringLiteral(" AND L.dsDocContabil = 'S'");
    else if (f.documentos == FiltroRelPagar::Outros)
        corpo += QStringLiteral(" AND COALESCE(L.dsDocContabil, 'N') <> 'S'");
    corpo += estadoEPeriodo(f, QString(), c);
    if (f.filtro == FiltroRelPagar::Nenhum && f.comCartao) {
        // The documents owed to card administrators, under the card.
        corpo += QStringLiteral(" UNION ALL ") + zv::receber::selecaoRelContas(QStringLiteral("L.cdConvenio"), QStringLiteral("D"))
                 + QStringLiteral(" AND L.dsCancelado IS NULL AND P.Ser IN ('C', 'T', 'F') AND L.cdConvenio IS NOT NULL"
                                  " AND L.dsStatus <> 'Y'")
                 + estadoEPeriodo(f, QStringLiteral("_1"), c);
    }
    c << QStringLiteral("SELECT * FROM (") + corpo + QStringLiteral(") R") + ordemRelPagar(f.data, f.agrupamento);
    return c;
}

zv::rel::Dados leRelPagar(const QSqlDatabase& db, const ConsultaPreparada& consulta, int tipo, const QDate& dataBase,
                          const QDate& hoje)
{
    zv::receber::SqlRelatorio s;
    s.sql = consulta.sql();
    for (const auto& [nome, valor] : consulta.parametros())
        if (consulta.usa(nome))
            s.valores.insert(nome, valor);
    const zv::rel::Dados lidos = zv::receber::leRelReceber(db, s, dataBase);
    // The days late as this report counts them, in place of the receivables' own.
    const int diferenca = lidos.coluna(QStringLiteral("Diferenca"));
    const int vencimento = lidos.coluna(QStringLiteral("dtVencimento"));
    const int pagamento = lidos.coluna(QStringLiteral("dtPagamento"));
    // The rows are rebuilt with the same columns in the same order, so only Diferenca differs from
    // what the receivables reader returned.
    zv::rel::Dados dados(lidos.colunas());
    for (int i = 0; i < lidos.quantidade(); ++i) {
        QVariantList linha;
        for (int c = 0; c < lidos.colunas().size(); ++c)
            linha << lidos.valor(i, c);
        const QDate venc = linha[vencimento].toDate();
        // Unless the choice is APagar, the count ends at the payment date. Due on 10 March and
        // paid on the 15th gives 5, paid on the 8th gives -2, and unpaid gives an empty value, not
        // 0. With APagar and hoje on the 12th, the same instalment gives 2.
        const QDate ate = tipo == FiltroRelPagar::APagar ? hoje : linha[pagamento].toDate();
        linha[diferenca] = venc.isValid() && ate.isValid() ? QVariant(venc.daysTo(ate)) : QVariant();
        dados.acrescenta(linha);
    }
    return dados;
}

} // namespace zv::pagar
