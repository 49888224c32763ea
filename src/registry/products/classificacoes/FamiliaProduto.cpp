/*
 * Keeps a product family and its products in FamiliaProduto and IteFamiliaProduto. Buscar loads
 * both and remembers them as loaded; adding and removing products touches only the list in memory,
 * and Inserir or Atualizar then stores everything in one transaction. An update writes the
 * difference from the remembered state, so it needs a Buscar or a successful save before it. All
 * commands built here share one command object, so the rows of one must be read and closed before
 * the next is run.
 */
#include "products/classificacoes/FamiliaProduto.h"

#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <vector>
#include "domain/produtos/NEGProduto.h"

#include <QSqlQuery>

namespace zv::cadprodutos {

TFamiliaProduto::TFamiliaProduto(ConexaoBanco conexaoBanco)
    : m_conexaoBanco(std::move(conexaoBanco))
{
}

bool TFamiliaProduto::Inserir() { return grava(true); }
bool TFamiliaProduto::Atualizar() { return grava(false); }

// Runs inside the transaction of grava, once m_cdFamilia holds the new key. The text is set once
// before the loop because a run keeps it; both values are bound again for each product because a
// run forgets them.
void TFamiliaProduto::gravaItens()
{
    IConexaoBanco& c = *m_conexaoBanco;
    c.SetComandoSql(QStringLiteral("INSERT INTO IteFamiliaProduto (cdFamilia, cdProduto) VALUES (:cdFamilia, :cdProduto)"));
    std::vector<QVariantList> produtos;
    for (const TDOMProduto& p : m_lstProdutos) {
        c.Parametro(QStringLiteral("cdFamilia"), m_cdFamilia).Parametro(QStringLiteral("cdProduto"), p.cdProduto());
        c.ExecSql();
        produtos.push_back({p.cdProduto()});
    }
    // The products added may have been deleted by another station since.
    const QSqlDatabase db = c.Conexao();
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteFamiliaProduto"), {QStringLiteral("cdProduto")}, produtos,
                                          QStringLiteral("a família de produtos"));
}

// Builds both the loaded copy and the current state for the comparison, so the two have the same
// keys. A further column of the family has to be added here as well as in the INSERT and in
// Buscar, or an update will not notice its change.
QVariantMap TFamiliaProduto::cabecalho() const
{
    return {{QStringLiteral("nmFamilia"), m_nmFamilia}, {QStringLiteral("dsAtivo"), m_dsAtivo}};
}

QList<int> TFamiliaProduto::codigosProdutos() const
{
    QList<int> codigos;
    for (const TDOMProduto& p : m_lstProdutos)
        codigos << p.cdProduto();
    return codigos;
}

bool TFamiliaProduto::grava(bool inclusao)
{
    IConexaoBanco& c = *m_conexaoBanco;
    // The insert overwrites the key before the commit, so the old one is kept to be put back when
    // a later step fails.
    const int anterior = m_cdFamilia;
    try {
        // The family and its items are stored together or not at all.
        zv::db::Transacao t(c.Conexao());
        if (inclusao) {
            c.SetComandoSql(QStringLiteral("INSERT INTO FamiliaProduto (nmFamilia, dsAtivo) VALUES (:nmFamilia, :dsAtivo) "
                                           "RETURNING cdFamilia AS IDFAMILIA"));
            c.Parametro(QStringLiteral("nmFamilia"), m_nmFamilia).Parametro(QStringLiteral("dsAtivo"), m_dsAtivo);
            // RETURNING delivers the key as a row and OpenSql already stands on it, so no next()
            // is needed.
            m_cdFamilia = c.OpenSql().value(QStringLiteral("IDFAMILIA")).toInt();
            // The key is copied out by now; gravaItens reuses the same command object.
            c.FechaSql();
            gravaItens();
        } else {
            // Only what the user changed from the family as loaded: the name and flag, the products
            // added and removed.
            const QSqlDatabase db = c.Conexao();
            // The message names the family as it was loaded: family 12, loaded as "Bebidas" and
            // renamed to "Sucos" on screen, still appears as "12 - Bebidas".
            const QString registro = QStringLiteral("a família de produtos %1 - %2")
                                         .arg(m_cdFamilia)
                                         .arg(m_cabecalhoCarregado.value(QStringLiteral("nmFamilia")).toString().trimmed());
            const zv::db::Colunas chave{{QStringLiteral("cdFamilia"), m_cdFamilia}};
            zv::db::gravaAlteracoes(db, QStringLiteral("FamiliaProduto"), chave, m_cabecalhoCarregado, cabecalho(), registro);
            // Turns codes into one-column rows for the list comparison: 5 and 8 become {cdProduto:
            // 5} and {cdProduto: 8}.
            const auto linhas = [](const QList<int>& codigos) {
                QList<zv::db::Colunas> l;
                for (int p : codigos)
                    l.append({{QStringLiteral("cdProduto"), p}});
                return l;
            };
            // With 1, 2, 3 loaded and 2, 3, 4 on the list now, the difference is product 1 removed
            // and product 4 added.
            zv::db::gravaListaAlterada(db, QStringLiteral("IteFamiliaProduto"), chave, {QStringLiteral("cdProduto")},
                                       linhas(m_produtosCarregados), linhas(codigosProdutos()), registro);
            // The products added may have been deleted by another station since.
            std::vector<QVariantList> produtos;
            for (int p : codigosProdutos())
                produtos.push_back({p});
            zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteFamiliaProduto"), {QStringLiteral("cdProduto")}, produtos,
                                                  registro);
        }
        t.confirma();
        // The remembered state moves on only after the commit. A failed save leaves it at what was
        // last loaded or stored, so a new attempt compares against the same base, and a second
        // save after a success writes only the newer changes.
        m_cabecalhoCarregado = cabecalho();
        m_produtosCarregados = codigosProdutos();
        return true;
    } catch (const zv::db::CopiaVencida&) {
        // Rolled back: a new family has no key yet.
        m_cdFamilia = anterior;
        // Passed on to the caller, who can thus tell a stale copy from the other failures, which
        // are logged and answered with false.
        throw;
    } catch (const std::exception& e) {
        // Rolled back: a new family has no key yet.
        m_cdFamilia = anterior;
        RegistraErro(inclusao ? QStringLiteral("TFamiliaProduto.Inserir") : QStringLiteral("TFamiliaProduto.Atualizar"),
                     zv::detalheDe(e));
        return false;
    }
}

// Deletes by the code given, which need not be the family loaded here; the fields and the list in
// memory stay as they are. The row is read and locked first, so the checks and both deletes work
// on a family that still exists.
bool TFamiliaProduto::Excluir(int codigo)
{
    IConexaoBanco& c = *m_conexaoBanco;
    try {
        zv::db::Transacao t(c.Conexao());
        // Gone already (another station deleted it): said so, nothing written.
        if (!zv::db::leLinhaTravada(c.Conexao(), QStringLiteral("FamiliaProduto"), {{QStringLiteral("cdFamilia"), codigo}}, {}))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido,
                                       QStringLiteral("a família de produtos %1 - %2").arg(codigo).arg(m_nmFamilia.trimmed()));
        zv::db::exigeSemReferencias(c.Conexao(), QStringLiteral("FamiliaProduto"), {{QStringLiteral("cdFamilia"), codigo}});
        // The items go before their family, so at no point does an item row name a family already
        // deleted.
        c.SetComandoSql(QStringLiteral("DELETE FROM IteFamiliaProduto WHERE cdFamilia = :cdFamilia"));
        c.Parametro(QStringLiteral("cdFamilia"), codigo);
        c.ExecSql();
        c.SetComandoSql(QStringLiteral("DELETE FROM FamiliaProduto WHERE cdFamilia = :cdFamilia"));
        c.Parametro(QStringLiteral("cdFamilia"), codigo);
        c.ExecSql();
        t.confirma();
        return true;
    } catch (const zv::db::CopiaVencida&) {
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFamiliaProduto.Excluir"), zv::detalheDe(e));
        return false;
    }
}

// An unknown code changes nothing: the object keeps the family, the list and the remembered state
// it had, and is returned all the same. Callers that must know whether it was found have to
// compare the code.
TFamiliaProduto& TFamiliaProduto::Buscar(int codigo)
{
    IConexaoBanco& c = *m_conexaoBanco;
    c.SetComandoSql(QStringLiteral("SELECT cdFamilia, nmFamilia, dsAtivo FROM FamiliaProduto WHERE cdFamilia = :cdFamilia"));
    c.Parametro(QStringLiteral("cdFamilia"), codigo);
    QSqlQuery& q = c.OpenSql();
    if (!q.isValid()) {
        c.FechaSql();
        return *this;
    }
    m_cdFamilia = q.value(QStringLiteral("cdFamilia")).toInt();
    m_nmFamilia = q.value(QStringLiteral("nmFamilia")).toString();
    m_dsAtivo = q.value(QStringLiteral("dsAtivo")).toString();
    // q is the command object's own query, which Produtos is about to reuse, so the fields are all
    // read before this point.
    c.FechaSql();
    // Must follow the assignment of m_cdFamilia, by which Produtos selects.
    m_lstProdutos = Produtos();
    // Taken last, from the values just read, so a save straight after loading finds no difference.
    m_cabecalhoCarregado = cabecalho();
    m_produtosCarregados = codigosProdutos();
    return *this;
}

// A codigo of -1 and an empty nome each mean no filter. The families returned carry only code,
// flag and name; their products and remembered state are not filled, so Buscar must load one
// before it is changed and saved.
QList<TFamiliaProduto> TFamiliaProduto::Listar(int codigo, const QString& nome)
{
    IConexaoBanco& c = *m_conexaoBanco;
    // The condition that is true for every row lets each filter below be appended with " AND ",
    // whichever of them are present.
    c.SetComandoSql(QStringLiteral("SELECT cdFamilia, dsAtivo, nmFamilia FROM FamiliaProduto WHERE 1 = 1"));
    if (codigo != -1) {
        // Matches by leading digits: 12 becomes "12%", which finds 12, 120 and 1250 but not 212.
        c.SetComandoSql(c.GetComandoSQL() + QStringLiteral(" AND CAST(cdFamilia AS VARCHAR(7)) LIKE :codigo"));
        c.Parametro(QStringLiteral("codigo"), QString::number(codigo) + QLatin1Char('%'));
    }
    if (!nome.isEmpty()) {
        const auto filtro = zv::db::filtroTexto(QStringLiteral("nmFamilia"), QStringLiteral("nome"), nome, zv::db::Busca::PadraoComecaCom);
        c.SetComandoSql(c.GetComandoSQL() + QStringLiteral(" AND ") + filtro.sql);
        // Values bound so far stay when the text is replaced again below; only a run clears them.
        c.Parametro(filtro.parametro, filtro.valor);
    }
    c.SetComandoSql(c.GetComandoSQL() + QStringLiteral(" ORDER BY cdFamilia"));
    QList<TFamiliaProduto> familias;
    // OpenSql already stands on the first row, so the loop tests before it advances; starting with
    // next() would lose that row.
    for (QSqlQuery& q = c.OpenSql(); q.isValid(); q.next()) {
        // Each family shares this command object, so loading its products inside the loop would
        // close the rows being read.
        TFamiliaProduto f(m_conexaoBanco);
        f.setcdFamilia(q.value(QStringLiteral("cdFamilia")).toInt());
        f.setdsAtivo(q.value(QStringLiteral("dsAtivo")).toString());
        f.setnmFamilia(q.value(QStringLiteral("nmFamilia")).toString());
        familias.append(std::move(f));
    }
    c.FechaSql();
    return familias;
}

// Reads the stored list, not the one in memory: products added but not yet saved do not appear.
// The code breaks ties between equal names, which keeps the order stable.
QList<TDOMProduto> TFamiliaProduto::Produtos()
{
    IConexaoBanco& c = *m_conexaoBanco;
    c.SetComandoSql(QStringLiteral("SELECT P.cdProduto, P.nmProduto FROM Produto P "
                                   "INNER JOIN IteFamiliaProduto I ON I.cdProduto = P.cdProduto "
                                   "WHERE I.cdFamilia = :cdFamilia ORDER BY zv_ordem(P.nmProduto), P.cdProduto"));
    c.Parametro(QStringLiteral("cdFamilia"), m_cdFamilia);
    QList<TDOMProduto> produtos;
    for (QSqlQuery& q = c.OpenSql(); q.isValid(); q.next())
        produtos.append(TDOMProduto(q.value(0).toInt(), q.value(1).toString()));
    c.FechaSql();
    return produtos;
}

// False means the product was not found, and the list is unchanged. A product already on the list
// is appended again, so ProdutoJaAdicionado is the question to ask first.
bool TFamiliaProduto::AdicionarProduto(int cdProduto)
{
    std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(cdProduto);
    if (!p)
        return false;
    m_lstProdutos.append(std::move(*p));
    return true;
}

// Takes out the first entry with this code and returns at once, so the loop never continues over
// shifted positions; the database row goes only with the next Atualizar.
bool TFamiliaProduto::RemoverProduto(int cdProduto)
{
    for (qsizetype i = 0; i < m_lstProdutos.size(); ++i)
        if (m_lstProdutos.at(i).cdProduto() == cdProduto) {
            m_lstProdutos.removeAt(i);
            return true;
        }
    return false;
}

bool TFamiliaProduto::ProdutoJaAdicionado(int cdProduto) const
{
    for (const TDOMProduto& p : m_lstProdutos)
        if (p.cdProduto() == cdProduto)
            return true;
    return false;
}


} // namespace zv::cadprodutos
