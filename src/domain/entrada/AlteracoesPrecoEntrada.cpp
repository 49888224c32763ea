/*
 * Works out which product prices an entry changes and keeps a history record of each change. The
 * constructor picks the items that count, reads the registry's prices once and walks the items in
 * order, carrying each product's prices from one item to the next. The records wait in memory
 * until grava stores them, so the registry can be updated between the two steps.
 */
#include "domain/entrada/AlteracoesPrecoEntrada.h"

#include "domain/entrada/DAOEntradaComum.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

#include <QSet>
#include <map>

namespace zv::dominio::entrada {

namespace {

struct Precos {
    zv::Currency compra, varejo, atacado;
};

bool atualizaPrecos(const TEntrada& nota, const TItensEntrada& it)
{
    return atualizaPrecosDoCadastro(nota.alteraCadastro(), nota.tpNaturezaOp(), it.percDesconto());
}

// The registry's prices of the products.
std::map<int, Precos> precosDoCadastro(const QSqlDatabase& db, const QSet<int>& produtos)
{
    std::map<int, Precos> r;
    leProdutos(db, produtos, QStringLiteral("cdProduto, vlCompra, vlPreco, vlAtacado"), [&r](const zv::db::Consulta& q) {
        r[q.valor(0).toInt()] = {zv::Currency::deVariant(q.valor(1)), zv::Currency::deVariant(q.valor(2)),
                                 zv::Currency::deVariant(q.valor(3))};
    });
    return r;
}

} // namespace

bool atualizaPrecosDoCadastro(bool alteraCadastro, int tipo, double percDesconto)
{
    return alteraCadastro && percDesconto != 100 && (tipo == 0 || tipo == 1 || tipo == 3);
}

zv::Currency precoAlterado(zv::Currency antigo, zv::Currency novo)
{
    // The distance is taken without sign, so rises and falls are treated alike. The limit is 0.01
    // in units of four decimals: from 10.00, a price of 10.01 keeps 10.00 and 10.02 is taken.
    const zv::Currency d = novo > antigo ? novo - antigo : antigo - novo;
    return d <= zv::Currency::deBruto(100) ? antigo : novo;
}

AlteracoesPrecoEntrada::AlteracoesPrecoEntrada(const QSqlDatabase& db, const TEntrada& nota, const std::vector<int>& itens,
                                               int cdUsuario)
    : m_db(db)
{
    std::vector<int> registrados;
    QSet<int> codigos;
    for (int i : itens)
        if (atualizaPrecos(nota, item(nota, i))) {
            registrados.push_back(i);
            codigos.insert(produto(item(nota, i)).cdProduto());
        }
    // With no item to record, neither the registry nor the server's clock is read.
    if (registrados.empty())
        return;
    const std::map<int, Precos> antes = precosDoCadastro(db, codigos);
    std::map<int, Precos> atuais;
    // One server time serves all the records of the entry.
    const QDateTime agora = zv::db::Relogio::agoraServidor(db);
    for (int i : registrados) {
        const TItensEntrada& it = item(nota, i);
        const int cd = produto(it).cdProduto();
        auto a = atuais.find(cd);
        // The product's first item starts from the registry's prices. A product the registry
        // didn't return has no old price to compare and is skipped.
        if (a == atuais.end()) {
            const auto p = antes.find(cd);
            if (p == antes.end())
                continue;
            a = atuais.emplace(cd, p->second).first;
        }
        const Precos antigo = a->second;
        const Precos novo{precoAlterado(antigo.compra, it.vlUnitarioBruto()), precoAlterado(antigo.varejo, it.vlVarejo()),
                          precoAlterado(antigo.atacado, it.vlAtacado())};
        // With a registry cost of 10.00 and two items at 12.00 and 15.00, the records read 10.00
        // to 12.00, then 12.00 to 15.00.
        a->second = novo;
        // Exact equality is enough, since precoAlterado hands back the old price itself for a
        // difference within a cent. A single changed price makes a record, which then carries all
        // three.
        if (novo.compra == antigo.compra && novo.varejo == antigo.varejo && novo.atacado == antigo.atacado)
            continue; // nothing to record
        TProdutoAlterado r(db);
        r.setcdProduto(cd);
        r.setcdPessoa(cdUsuario);
        r.setprecoCompraAntigo(antigo.compra);
        r.setprecoVarejoAntigo(antigo.varejo);
        r.setprecoAtacadoAntigo(antigo.atacado);
        r.setprecoCompraNovo(novo.compra);
        r.setprecoVarejoNovo(novo.varejo);
        r.setprecoAtacadoNovo(novo.atacado);
        r.setdataAlteracaoCompra(agora);
        r.setdataAlteracaoVarejo(agora);
        r.setdataAlteracaoAtacado(agora);
        m_registros.push_back(std::move(r));
    }
}

// Defined here because the header only declares TProdutoAlterado, and destroying the vector needs
// the complete type.
AlteracoesPrecoEntrada::~AlteracoesPrecoEntrada() = default;

void AlteracoesPrecoEntrada::grava()
{
    TProdutoAlterado::SalvarEmLote(m_db, m_registros);
}

} // namespace zv::dominio::entrada
