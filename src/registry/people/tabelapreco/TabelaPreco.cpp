/*
 * Loads, edits in memory and saves price tables with their products. Buscar fills the object and
 * keeps a snapshot of it; AdicionarProduto and RemoverProduto change only lstProdutos, and nothing
 * reaches the database until Inserir or Atualizar. Atualizar compares the current state with that
 * snapshot, so the object has to be loaded before it is changed. Ordinary failures become false
 * plus a message in m_erro, while an out-of-date copy is thrown to the caller.
 */
#include "people/tabelapreco/TabelaPreco.h"

#include "domain/pessoas/DAOCliente.h"
#include "domain/produtos/NEGProduto.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <vector>

#include <exception>

using zv::Currency;
using zv::db::Consulta;
using zv::db::Transacao;

TTabelaPreco::TTabelaPreco(const QSqlDatabase& conexao) : m_conexao(conexao) {}

// The SQL text is assembled first and the parameters are bound afterwards under the same two
// conditions; a filter added here needs its test in both places, or a placeholder stays without a
// value or a value without a placeholder.
QList<TTabelaPreco> TTabelaPreco::Listar(const QSqlDatabase& conexao, int cdTabelaPreco, const QString& nmTabelaPreco)
{
    QString sql = QStringLiteral("SELECT cdTabelaPreco, dsAtivo, nmTabelaPreco FROM TabelaPreco WHERE 1 = 1");
    const auto nome = zv::db::filtroTexto(QStringLiteral("nmTabelaPreco"), QStringLiteral("nome"), nmTabelaPreco,
                                          zv::db::Busca::ComecaCom);
    // The code is compared as text, so 1 finds 1, 10 and 125 but not 21.
    if (cdTabelaPreco != -1)
        sql += QStringLiteral(" AND CAST(cdTabelaPreco AS VARCHAR(12)) LIKE :codigo");
    if (!nmTabelaPreco.isEmpty())
        sql += QStringLiteral(" AND ") + nome.sql;
    sql += QStringLiteral(" ORDER BY cdTabelaPreco");
    Consulta q(conexao, sql);
    if (cdTabelaPreco != -1)
        q.param(QStringLiteral("codigo"), QString::number(cdTabelaPreco) + QLatin1Char('%'));
    if (!nmTabelaPreco.isEmpty())
        nome.vincula(q);
    q.executa();
    QList<TTabelaPreco> r;
    while (q.proxima()) {
        // Listed tables carry no products and no snapshot; call Buscar on one before editing and
        // saving it.
        TTabelaPreco t(conexao);
        t.cdTabelaPreco = q.valor(0).toInt();
        t.dsAtivo = q.valor(1).toString();
        t.nmTabelaPreco = q.valor(2).toString();
        r.append(t);
    }
    return r;
}

TTabelaPreco& TTabelaPreco::Buscar(int codigo)
{
    Consulta q(m_conexao, QStringLiteral("SELECT cdTabelaPreco, nmTabelaPreco, dsAtivo FROM TabelaPreco WHERE cdTabelaPreco = :codigo"));
    q.executa({{"codigo", codigo}});
    if (q.proxima()) {
        cdTabelaPreco = q.valor(0).toInt();
        nmTabelaPreco = q.valor(1).toString();
        dsAtivo = q.valor(2).toString();
        // Produtos reads by cdTabelaPreco, so the code must already be assigned above.
        lstProdutos = Produtos();
    } else {
        // A missing table resets every public field, so that nothing of a table loaded earlier in
        // this object remains.
        cdTabelaPreco = 0;
        nmTabelaPreco.clear();
        dsAtivo = QStringLiteral("S");
        lstProdutos.clear();
    }
    // Taken in both cases, so the snapshot always matches what Buscar left in the fields.
    guardaCarregada();
    return *this;
}

// Reads the stored items and leaves lstProdutos alone, so products added or removed but not yet
// saved do not show here. The code breaks ties between equal descriptions, which keeps the order
// fixed.
QList<TDOMProduto> TTabelaPreco::Produtos() const
{
    Consulta q(m_conexao, QStringLiteral("SELECT P.cdProduto, P.nmProduto, P.nrCustoFinal_v, P.nrCustoFinal_a, I.vlPreco, "
                                         "I.vlAtacado FROM Produto P INNER JOIN ItemTabelaPreco I ON I.cdProduto = P.cdProduto "
                                         "WHERE I.cdTabelaPreco = :codigo ORDER BY zv_ordem(P.nmProduto), P.cdProduto"));
    q.executa({{"codigo", cdTabelaPreco}});
    QList<TDOMProduto> r;
    while (q.proxima()) {
        TDOMProduto p;
        p.setcdProduto(q.valor(0).toInt());
        p.setdescricao(q.valor(1).toString());
        p.setnrCustoFinal_v(q.valor(2).toDouble());
        p.setnrCustoFinal_a(q.valor(3).toDouble());
        p.setvlPreco(Currency::deVariant(q.valor(4)).paraDouble());
        p.setvlAtacado(Currency::deVariant(q.valor(5)).paraDouble());
        r.append(p);
    }
    return r;
}

// The registry's product is fetched as a copy and its two prices are replaced by the table's own;
// the registry itself is not touched. The code is not looked up in the list first: ContemProduto
// answers that.
bool TTabelaPreco::AdicionarProduto(int cdProduto, const Currency& vlPreco, const Currency& vlAtacado)
{
    std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(cdProduto);
    if (!p)
        return false;
    p->setvlPreco(vlPreco.paraDouble());
    p->setvlAtacado(vlAtacado.paraDouble());
    lstProdutos.append(*p);
    return true;
}

// Stops at the first match, which also makes it harmless that removeAt shifts the items after it.
bool TTabelaPreco::RemoverProduto(int cdProduto)
{
    for (qsizetype i = 0; i < lstProdutos.size(); ++i)
        if (lstProdutos.at(i).cdProduto() == cdProduto) {
            lstProdutos.removeAt(i);
            return true;
        }
    return false;
}

bool TTabelaPreco::ContemProduto(int cdProduto) const
{
    for (const TDOMProduto& p : lstProdutos)
        if (p.cdProduto() == cdProduto)
            return true;
    return false;
}

// Throws at the first failure, and both saves call it inside their try, so the user gets its text
// through ultimoErro().
void TTabelaPreco::verifica() const
{
    zv::exigeTexto(nmTabelaPreco, QStringLiteral("Nome da tabela de preços"), 100);
    if (dsAtivo != QLatin1String("S") && dsAtivo != QLatin1String("N"))
        throw zv::Erro(QStringLiteral("Situação da tabela de preços inválida: \"%1\".").arg(dsAtivo));
    for (const TDOMProduto& p : lstProdutos) {
        // The description goes into the field name so the message tells which product has the bad
        // price. Zero is accepted, as the lower bound is 0.
        const QString nome = QStringLiteral(" de %1").arg(p.descricao());
        zv::exigeFaixa(p.vlPreco(), QStringLiteral("Preço de varejo") + nome, 0);
        zv::exigeFaixa(p.vlAtacado(), QStringLiteral("Preço de atacado") + nome, 0);
    }
}

// Expects cdTabelaPreco to hold the stored table's code and a transaction to be open: the
// existence check comes after the inserts, and its exception must be able to undo them.
void TTabelaPreco::insereItens() const
{
    Consulta q(m_conexao, QStringLiteral("INSERT INTO ItemTabelaPreco (cdTabelaPreco, cdProduto, vlPreco, vlAtacado) "
                                         "VALUES (:tabela, :produto, :varejo, :atacado)"));
    std::vector<QVariantList> produtos;
    for (const TDOMProduto& p : lstProdutos) {
        q.executa({{"tabela", cdTabelaPreco},
                   {"produto", p.cdProduto()},
                   {"varejo", Currency::paraQuatroCasas(p.vlPreco()).paraVariant()},
                   {"atacado", Currency::paraQuatroCasas(p.vlAtacado()).paraVariant()}});
        // Each key is a one-value list, matching the single key column cdProduto named in the
        // check below.
        produtos.push_back({p.cdProduto()});
    }
    // The products added may have been deleted by another station since.
    zv::db::exigeInseridosNomeadosExistem(m_conexao, QStringLiteral("ItemTabelaPreco"), {QStringLiteral("cdProduto")}, produtos,
                                          QStringLiteral("a tabela de preços"));
}

bool TTabelaPreco::Inserir()
{
    m_erro.clear();
    // The new code is assigned before the items are written, so a failure there would leave the
    // object pointing at a row that was rolled back; the catch puts this value back.
    const int anterior = cdTabelaPreco;
    try {
        verifica();
        Transacao t(m_conexao);
        cdTabelaPreco = zv::db::escalar(m_conexao,
                                        QStringLiteral("INSERT INTO TabelaPreco (nmTabelaPreco, dsAtivo) VALUES (:nome, :ativo) "
                                                       "RETURNING cdTabelaPreco"),
                                        {{"nome", nmTabelaPreco}, {"ativo", dsAtivo}})
                            .toInt();
        insereItens();
        t.confirma();
        return true;
    } catch (const std::exception& e) {
        cdTabelaPreco = anterior;
        m_erro = zv::mensagemDe(e);
        return false;
    }
}

// The keys are the column names themselves, because gravaAlteracoes compares and writes by them.
QVariantMap TTabelaPreco::cabecalho() const
{
    return {{QStringLiteral("nmTabelaPreco"), nmTabelaPreco}, {QStringLiteral("dsAtivo"), dsAtivo}};
}

// Prices are held as double in the product, so they are brought to four decimal places here.
// Snapshot and current state pass through the same conversion, and a price nobody touched compares
// equal. The items are matched by cdProduto.
QList<QVariantMap> TTabelaPreco::itens() const
{
    QList<QVariantMap> l;
    for (const TDOMProduto& p : lstProdutos)
        l.append({{QStringLiteral("cdProduto"), p.cdProduto()},
                  {QStringLiteral("vlPreco"), Currency::paraQuatroCasas(p.vlPreco()).paraVariant()},
                  {QStringLiteral("vlAtacado"), Currency::paraQuatroCasas(p.vlAtacado()).paraVariant()}});
    return l;
}

void TTabelaPreco::guardaCarregada()
{
    m_cabecalhoCarregado = cabecalho();
    m_itensCarregados = itens();
}

// Header and items are saved as differences from the snapshot, under one transaction. An item
// removed from lstProdutos is found because it is in the snapshot and no longer in itens().
bool TTabelaPreco::Atualizar()
{
    m_erro.clear();
    try {
        verifica();
        Transacao t(m_conexao);
        // Messages name the table as it was loaded: one renamed from "A" to "B" is still called
        // "A", the name the user knows from the list. The current name serves only when the
        // snapshot has none.
        const QString registro =
            QStringLiteral("a tabela de preços %1 - %2")
                .arg(cdTabelaPreco)
                .arg(m_cabecalhoCarregado.value(QStringLiteral("nmTabelaPreco"), nmTabelaPreco).toString().trimmed());
        const zv::db::Colunas chave{{QStringLiteral("cdTabelaPreco"), cdTabelaPreco}};
        zv::db::gravaAlteracoes(m_conexao, QStringLiteral("TabelaPreco"), chave, m_cabecalhoCarregado, cabecalho(), registro);
        zv::db::gravaListaAlterada(m_conexao, QStringLiteral("ItemTabelaPreco"), chave, {QStringLiteral("cdProduto")},
                                   m_itensCarregados, itens(), registro);
        // The products added may have been deleted by another station since.
        std::vector<QVariantList> produtos;
        for (const TDOMProduto& p : lstProdutos)
            produtos.push_back({p.cdProduto()});
        zv::db::exigeInseridosNomeadosExistem(m_conexao, QStringLiteral("ItemTabelaPreco"), {QStringLiteral("cdProduto")}, produtos,
                                              registro);
        t.confirma();
        // Only after the commit: a failed save must keep the old snapshot, or the next attempt
        // would see no difference and write nothing.
        guardaCarregada();
        return true;
    } catch (const zv::db::CopiaVencida&) {
        // Caught ahead of the general handler so that it reaches the caller as an exception, not
        // as a plain false with a message.
        throw;
    } catch (const std::exception& e) {
        m_erro = zv::mensagemDe(e);
        return false;
    }
}

// Works on the code given, not on the loaded one, but takes the name for its message from this
// object; load the same table first for the two to agree. The fields stay filled after the
// deletion.
bool TTabelaPreco::Excluir(int codigo)
{
    m_erro.clear();
    try {
        Transacao t(m_conexao);
        // Gone already (another station deleted it): said so, nothing written.
        if (!zv::db::leLinhaTravada(m_conexao, QStringLiteral("TabelaPreco"), {{QStringLiteral("cdTabelaPreco"), codigo}}, {}))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido,
                                       QStringLiteral("a tabela de preços %1 - %2").arg(codigo).arg(nmTabelaPreco.trimmed()));
        // Its customers lose it (they go back to the product prices) and its items go with it; nothing
        // else may still name it.
        TDAOCliente::DesvinculaTabelaPreco(t, codigo);
        // Comes after the customers were unlinked, since their links would otherwise count as
        // references and block the deletion.
        zv::db::exigeSemReferencias(m_conexao, QStringLiteral("TabelaPreco"), {{QStringLiteral("cdTabelaPreco"), codigo}});
        // Items go before the table row they point to.
        zv::db::executa(m_conexao, QStringLiteral("DELETE FROM ItemTabelaPreco WHERE cdTabelaPreco = :codigo"), {{"codigo", codigo}});
        zv::db::executa(m_conexao, QStringLiteral("DELETE FROM TabelaPreco WHERE cdTabelaPreco = :codigo"), {{"codigo", codigo}});
        t.confirma();
        return true;
    } catch (const zv::db::CopiaVencida&) {
        throw;
    } catch (const std::exception& e) {
        m_erro = zv::mensagemDe(e);
        return false;
    }
}
