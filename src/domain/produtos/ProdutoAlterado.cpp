/*
 * Records the last price change of each product in AlteracaoPreco, one row per product with
 * separate columns for retail, wholesale and purchase. A group counts as changed when its old and
 * new prices differ, and only changed groups are written. Single records go through Salvar, which
 * picks a writer for the changed groups; many records go through SalvarEmLote, which merges them
 * per product first and then writes in batches. Both paths rest on an upsert keyed by cdProduto,
 * so that column must be unique in the table.
 */
#include "domain/produtos/ProdutoAlterado.h"

#include "platform/db/Consulta.h"
#include "platform/db/Lote.h"

#include <map>

namespace {
// An invalid date becomes an empty variant, so the column is written as NULL instead of an
// unusable moment.
QVariant momento(const QDateTime& m) { return m.isValid() ? QVariant(m) : QVariant(); }

// The columns of each group of the row, in the order the batch writes them: user, old price, new
// price, moment.
struct ColunasGrupo {
    // The order must match the values SalvarEmLote stores for a group, because columns and values
    // are paired by position only.
    const char* colunas[4];
};
// The position here is the group number: 0 retail, 1 wholesale, 2 purchase. SalvarEmLote uses it
// as the bit number of its mask and as the index of its price and date arrays, so all of them must
// keep this order.
constexpr ColunasGrupo GruposAlteracao[] = {
    {{"cdPessoaVarejo", "vlPrecoVarejoAntigo", "vlPrecoVarejoNovo", "dtAlteracaoVarejo"}},
    {{"cdPessoaAtacado", "vlPrecoAtacadoAntigo", "vlPrecoAtacadoNovo", "dtAlteracaoAtacado"}},
    {{"cdPessoaCompra", "vlPrecoCompraAntigo", "vlPrecoCompraNovo", "dtAlteracaoCompra"}},
};
} // namespace

// The query selects a constant, so a found row gives a valid 0 and no row gives an invalid
// variant; the value itself means nothing.
bool TProdutoAlterado::existe() const
{
    return zv::db::escalar(m_conexao, QStringLiteral("SELECT 0 FROM AlteracaoPreco WHERE cdProduto = :PRODUTO"),
                           {{"PRODUTO", m_cdProduto}})
        .isValid();
}

// For a product without a row, retail 10 to 12, wholesale 8 to 8 and purchase 5 to 6 run
// inserirVarejo, which creates the row, and then alterarPrecoCompra, which fills the purchase
// columns of that same row.
void TProdutoAlterado::Salvar()
{
    const bool varejo = m_precoVarejoNovo != m_precoVarejoAntigo;
    const bool atacado = m_precoAtacadoNovo != m_precoAtacadoAntigo;
    const bool compra = m_precoCompraNovo != m_precoCompraAntigo;
    if (existe()) {
        // Retail and wholesale changed together go out in one statement instead of two.
        if (varejo && atacado)
            alterarVarejoEAtacado();
        else if (varejo)
            alterarVarejo();
        else if (atacado)
            alterarAtacado();
        // Outside the chain above, since the purchase price can change alone or along with either
        // of the others.
        if (compra)
            alterarPrecoCompra();
        return;
    }
    if (varejo && atacado)
        inserirAtacadoEVarejo();
    else if (varejo)
        inserirVarejo();
    else if (atacado)
        inserirAtacado();
    if (compra) {
        // The retail or wholesale writer may have just made the row.
        if (existe())
            alterarPrecoCompra();
        else
            inserirPrecoCompra();
    }
}

// Works in two passes: records are merged per product, then products are sorted by their set of
// changed groups. If product 7 has a record with retail 10 to 12 and a later one with retail 12 to
// 15 and wholesale 8 to 9, it ends as one row holding retail 12 to 15 and wholesale 8 to 9. Having
// each product once per batch also matters to PostgreSQL, which refuses an upsert that touches the
// same row twice in one statement.
void TProdutoAlterado::SalvarEmLote(const QSqlDatabase& db, const std::vector<TProdutoAlterado>& registros)
{
    // Per product, in code order: the groups changed and each one's values from the last record
    // that changed it (what the upserts one after the other would leave).
    struct Alteracao {
        // Bit g is set once group g has changed in some record; valores[g] is filled only then.
        unsigned grupos = 0;
        QVariantList valores[3];
    };
    std::map<int, Alteracao> porProduto;
    for (const TProdutoAlterado& r : registros) {
        const std::pair<zv::Currency, zv::Currency> precos[3] = {{r.m_precoVarejoAntigo, r.m_precoVarejoNovo},
                                                                  {r.m_precoAtacadoAntigo, r.m_precoAtacadoNovo},
                                                                  {r.m_precoCompraAntigo, r.m_precoCompraNovo}};
        const QDateTime datas[3] = {r.m_dataAlteracaoVarejo, r.m_dataAlteracaoAtacado, r.m_dataAlteracaoCompra};
        for (int g = 0; g < 3; ++g) {
            // Skipped before the map is touched, so a product without changes gets no entry and no
            // row.
            if (precos[g].first == precos[g].second)
                continue;
            Alteracao& a = porProduto[r.m_cdProduto];
            // Bits add up across records: retail (1) and purchase (4) give 5.
            a.grupos |= 1u << g;
            // Replaces the group's whole list, so user, prices and moment always come from the
            // same, latest record.
            a.valores[g] = {r.m_cdPessoa, precos[g].first.paraVariant(), precos[g].second.paraVariant(), momento(datas[g])};
        }
    }
    // One batch per set of groups: a row already there keeps the columns of the other groups.
    std::map<unsigned, std::vector<QVariantList>> porGrupos;
    for (const auto& [produto, a] : porProduto) {
        // The code comes first, then four values per changed group in ascending group order. Mask
        // 5 gives 1 + 4 + 4 = 9 values, matching the nine columns built below for that mask.
        QVariantList linha{produto};
        for (int g = 0; g < 3; ++g)
            if (a.grupos & (1u << g))
                linha += a.valores[g];
        porGrupos[a.grupos].push_back(std::move(linha));
    }
    // A mask here is never 0, because entries exist only for changed products, so the SET list is
    // never empty. Code order holds within a batch, not from one batch to the next.
    for (const auto& [grupos, linhas] : porGrupos) {
        QStringList colunas{QStringLiteral("cdProduto")}, atribuicoes;
        for (int g = 0; g < 3; ++g)
            if (grupos & (1u << g))
                for (const char* c : GruposAlteracao[g].colunas) {
                    const QString coluna = QString::fromLatin1(c);
                    colunas << coluna;
                    // Both %1 marks take the same name, giving "vlPrecoVarejoNovo =
                    // EXCLUDED.vlPrecoVarejoNovo"; EXCLUDED is the row the insert proposed.
                    atribuicoes << QStringLiteral("%1 = EXCLUDED.%1").arg(coluna);
                }
        zv::db::insereEmLote(db, QStringLiteral("AlteracaoPreco"), colunas, linhas,
                             QStringLiteral("ON CONFLICT (cdProduto) DO UPDATE SET ") + atribuicoes.join(QStringLiteral(", ")));
    }
}

void TProdutoAlterado::ExcluiDoProduto(const QSqlDatabase& db, int cdProduto)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM AlteracaoPreco WHERE cdProduto = :c"), {{"c", cdProduto}});
}

// The SET list names only retail columns, which is what leaves the other groups alone on an
// existing row. A column added to the insert must be added there too, or updates would keep its
// old value.
void TProdutoAlterado::gravaVarejo()
{
    zv::db::executa(m_conexao,
                    QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, cdPessoaVarejo, vlPrecoVarejoAntigo, vlPrecoVarejoNovo, "
                                   "dtAlteracaoVarejo) VALUES (:PRODUTO, :PESSOA, :PRECOANTIGO, :PRECONOVO, :DATA) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET cdPessoaVarejo = EXCLUDED.cdPessoaVarejo, "
                                   "vlPrecoVarejoAntigo = EXCLUDED.vlPrecoVarejoAntigo, vlPrecoVarejoNovo = EXCLUDED.vlPrecoVarejoNovo, "
                                   "dtAlteracaoVarejo = EXCLUDED.dtAlteracaoVarejo"),
                    {{"PRODUTO", m_cdProduto},
                     {"PESSOA", m_cdPessoa},
                     {"PRECOANTIGO", m_precoVarejoAntigo.paraVariant()},
                     {"PRECONOVO", m_precoVarejoNovo.paraVariant()},
                     {"DATA", momento(m_dataAlteracaoVarejo)}});
}

void TProdutoAlterado::gravaAtacado()
{
    zv::db::executa(m_conexao,
                    QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, cdPessoaAtacado, vlPrecoAtacadoAntigo, vlPrecoAtacadoNovo, "
                                   "dtAlteracaoAtacado) VALUES (:PRODUTO, :PESSOA, :PRECOANTIGO, :PRECONOVO, :DATA) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET cdPessoaAtacado = EXCLUDED.cdPessoaAtacado, "
                                   "vlPrecoAtacadoAntigo = EXCLUDED.vlPrecoAtacadoAntigo, "
                                   "vlPrecoAtacadoNovo = EXCLUDED.vlPrecoAtacadoNovo, dtAlteracaoAtacado = EXCLUDED.dtAlteracaoAtacado"),
                    {{"PRODUTO", m_cdProduto},
                     {"PESSOA", m_cdPessoa},
                     {"PRECOANTIGO", m_precoAtacadoAntigo.paraVariant()},
                     {"PRECONOVO", m_precoAtacadoNovo.paraVariant()},
                     {"DATA", momento(m_dataAlteracaoAtacado)}});
}

// The same user is bound twice, as PESSOA1 and PESSOA2, since each group keeps its own user
// column.
void TProdutoAlterado::gravaVarejoEAtacado()
{
    zv::db::executa(m_conexao,
                    QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, cdPessoaAtacado, vlPrecoAtacadoAntigo, vlPrecoAtacadoNovo, "
                                   "dtAlteracaoAtacado, cdPessoaVarejo, vlPrecoVarejoAntigo, vlPrecoVarejoNovo, dtAlteracaoVarejo) "
                                   "VALUES (:PRODUTO, :PESSOA1, :PRECOATACADOANTIGO, :PRECOATACADONOVO, :DATAATACADO, :PESSOA2, "
                                   ":PRECOVAREJOANTIGO, :PRECOVAREJONOVO, :DATAVAREJO) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET cdPessoaAtacado = EXCLUDED.cdPessoaAtacado, "
                                   "vlPrecoAtacadoAntigo = EXCLUDED.vlPrecoAtacadoAntigo, "
                                   "vlPrecoAtacadoNovo = EXCLUDED.vlPrecoAtacadoNovo, dtAlteracaoAtacado = EXCLUDED.dtAlteracaoAtacado, "
                                   "cdPessoaVarejo = EXCLUDED.cdPessoaVarejo, vlPrecoVarejoAntigo = EXCLUDED.vlPrecoVarejoAntigo, "
                                   "vlPrecoVarejoNovo = EXCLUDED.vlPrecoVarejoNovo, dtAlteracaoVarejo = EXCLUDED.dtAlteracaoVarejo"),
                    {{"PRODUTO", m_cdProduto},
                     {"PESSOA1", m_cdPessoa},
                     {"PRECOATACADOANTIGO", m_precoAtacadoAntigo.paraVariant()},
                     {"PRECOATACADONOVO", m_precoAtacadoNovo.paraVariant()},
                     {"DATAATACADO", momento(m_dataAlteracaoAtacado)},
                     {"PESSOA2", m_cdPessoa},
                     {"PRECOVAREJOANTIGO", m_precoVarejoAntigo.paraVariant()},
                     {"PRECOVAREJONOVO", m_precoVarejoNovo.paraVariant()},
                     {"DATAVAREJO", momento(m_dataAlteracaoVarejo)}});
}

// In Salvar this may run as a second statement after a retail or wholesale writer, so the two
// stand or fall together only inside a transaction.
void TProdutoAlterado::gravaCompra()
{
    zv::db::executa(m_conexao,
                    QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, cdPessoaCompra, vlPrecoCompraAntigo, vlPrecoCompraNovo, "
                                   "dtAlteracaoCompra) VALUES (:PRODUTO, :PESSOA, :PRECOANTIGO, :PRECONOVO, :DATA) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET cdPessoaCompra = EXCLUDED.cdPessoaCompra, "
                                   "vlPrecoCompraAntigo = EXCLUDED.vlPrecoCompraAntigo, vlPrecoCompraNovo = EXCLUDED.vlPrecoCompraNovo, "
                                   "dtAlteracaoCompra = EXCLUDED.dtAlteracaoCompra"),
                    {{"PRODUTO", m_cdProduto},
                     {"PESSOA", m_cdPessoa},
                     {"PRECOANTIGO", m_precoCompraAntigo.paraVariant()},
                     {"PRECONOVO", m_precoCompraNovo.paraVariant()},
                     {"DATA", momento(m_dataAlteracaoCompra)}});
}

// The insert and change of a group write the same columns: one upsert serves both.
void TProdutoAlterado::inserirVarejo() { gravaVarejo(); }
void TProdutoAlterado::alterarVarejo() { gravaVarejo(); }
void TProdutoAlterado::inserirAtacado() { gravaAtacado(); }
void TProdutoAlterado::alterarAtacado() { gravaAtacado(); }
void TProdutoAlterado::inserirAtacadoEVarejo() { gravaVarejoEAtacado(); }
void TProdutoAlterado::alterarVarejoEAtacado() { gravaVarejoEAtacado(); }
void TProdutoAlterado::inserirPrecoCompra() { gravaCompra(); }
void TProdutoAlterado::alterarPrecoCompra() { gravaCompra(); }
