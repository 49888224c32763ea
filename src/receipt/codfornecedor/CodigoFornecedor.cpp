/*
 * Keeps the links between a supplier's item codes and the own products, and finds an invoice's
 * issuer among the registered persons. The writes go through escreve, which runs a body inside a
 * transaction and turns exceptions into false, except the stale-copy one, which reaches the
 * caller. salvar, alterar and excluir work on the three code properties, so the caller fills these
 * first; the static look-ups take their values as arguments. Link keys are converted by
 * numeroOuNulo or trimmed in the same way for writing and reading, so a saved link is found again
 * under the same key.
 */
#include "receipt/codfornecedor/CodigoFornecedor.h"
#include "receipt/codfornecedor/ConsultasCodFornecedor.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Referencias.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

namespace zv::recebimento {

namespace {

// Shared by all instances, since ultimoErro() is static. salvar sets it when it returns false and
// a later success does not clear it, so read it right after a false from salvar.
QString g_ultimoErro;

// Runs one write in its own transaction (or the caller's); false when it fails.
template <typename F>
bool escreve(const QSqlDatabase& db, F&& corpo, QString* erro)
{
    try {
        // A throw from corpo leaves this block before confirma, so a body that fails halfway is
        // not confirmed.
        zv::db::Transacao t(db);
        corpo();
        t.confirma();
        return true;
    } catch (const zv::db::CopiaVencida&) {
        // This handler has to stay ahead of the std::exception one: a refused save must reach the
        // caller as an exception, not shrink to a plain false.
        throw;
    } catch (const std::exception& e) {
        // alterar and excluir pass null here, so their failures give false without a message.
        if (erro)
            *erro = zv::mensagemDe(e);
        return false;
    }
}

} // namespace

TCodigoFornecedor::TCodigoFornecedor(const QSqlDatabase& conexao)
    : m_conexao(conexao)
{
}

QString TCodigoFornecedor::ultimoErro() { return g_ultimoErro; }

QString TCodigoFornecedor::registro() const
{
    // The two-argument arg() fills both places in one pass. With chained arg() calls, a supplier
    // code containing "%2" would have that part replaced too.
    return QStringLiteral("o vínculo do código %1 do fornecedor %2").arg(codigo_produto_fornecedor.trimmed(), codigo_fornecedor.trimmed());
}

// Works in three steps within one transaction: compare the stored link with what the screen
// loaded, write the link, then check that the supplier and product named still exist. A throw in
// the last step therefore comes before the write is confirmed. Without `carregado` the comparison
// is skipped and an existing link is moved whatever it holds.
bool TCodigoFornecedor::salvar(const std::optional<QString>& carregado)
{
    // One row per supplier and code: a code linked already moves to the new product (a second row
    // would make the code read as "not linked" for ever).
    QString erro;
    const bool ok = escreve(m_conexao, [&] {
        if (carregado) {
            // The row is read under a lock in the same transaction as the write, so the link
            // compared is still the one the statement below replaces.
            const std::optional<zv::db::Colunas> atual = zv::db::leLinhaTravada(
                m_conexao, QStringLiteral("CodFornecedor"),
                {{QStringLiteral("cdFornecedor"), codfornecedor::numeroOuNulo(codigo_fornecedor)},
                 {QStringLiteral("codigo"), codigo_produto_fornecedor.trimmed()}},
                {QStringLiteral("cdProduto")});
            // A missing row reads as an empty product, the same value the screen passes for an
            // unlinked code, so "still unlinked" compares as equal.
            const QString guardado = atual ? atual->value(QStringLiteral("cdProduto")).toString().trimmed() : QString();
            // Loaded "15" and saving "20": a stored "15" passes as unchanged, and a stored "20"
            // passes because the link is already the wanted one. A stored "30" is refused as
            // Alterado, a missing row as Excluido. Loaded empty with "30" stored is also refused
            // as Alterado.
            if (guardado != carregado->trimmed() && guardado != codigo_produto.trimmed())
                throw zv::db::CopiaVencida(atual ? zv::db::CopiaVencida::Motivo::Alterado : zv::db::CopiaVencida::Motivo::Excluido,
                                           registro());
        }
        // ON CONFLICT needs a unique key on exactly (cdFornecedor, codigo). Without it the
        // statement fails instead of moving the link.
        zv::db::executa(m_conexao,
                        QStringLiteral("INSERT INTO CodFornecedor (cdFornecedor, cdProduto, codigo) "
                                       "VALUES (:fornecedor, :produto, :codigo) "
                                       "ON CONFLICT (cdFornecedor, codigo) DO UPDATE SET cdProduto = excluded.cdProduto"),
                        {{"fornecedor", codfornecedor::numeroOuNulo(codigo_fornecedor)},
                         {"produto", codfornecedor::numeroOuNulo(codigo_produto)},
                         {"codigo", codigo_produto_fornecedor.trimmed()}});
        // The supplier and the product linked may have been deleted by another station since.
        zv::db::exigeInseridosNomeadosExistem(m_conexao, QStringLiteral("CodFornecedor"),
                                              {QStringLiteral("cdFornecedor"), QStringLiteral("cdProduto")},
                                              {QVariantList{codfornecedor::numeroOuNulo(codigo_fornecedor),
                                                            codfornecedor::numeroOuNulo(codigo_produto)}},
                                              QStringLiteral("o código do fornecedor"));
    }, &erro);
    // A CopiaVencida has already left the method by this point, so it does not change
    // g_ultimoErro.
    if (!ok)
        g_ultimoErro = erro;
    return ok;
}

// Unlike salvar, this does not insert, does not compare with a loaded value and leaves
// ultimoErro() as it was.
bool TCodigoFornecedor::alterar()
{
    // Declared outside the body so that the row count outlives it: an update that matches no row
    // is no error for the database, and only the count tells that there was no link.
    int linhas = 0;
    const bool ok = escreve(m_conexao, [&] {
        linhas = zv::db::executa(m_conexao,
                                 QStringLiteral("UPDATE CodFornecedor SET cdProduto = :produto "
                                                "WHERE cdFornecedor = :fornecedor AND codigo = :codigo"),
                                 {{"fornecedor", codfornecedor::numeroOuNulo(codigo_fornecedor)},
                                  {"produto", codfornecedor::numeroOuNulo(codigo_produto)},
                                  {"codigo", codigo_produto_fornecedor.trimmed()}});
    }, nullptr);
    return ok && linhas > 0;
}

// Matches on supplier and product and ignores codigo_produto_fornecedor, so a product linked under
// codes "A1" and "B2" loses both. Having nothing to delete still gives true.
bool TCodigoFornecedor::excluir()
{
    return escreve(m_conexao, [&] {
        zv::db::executa(m_conexao,
                        QStringLiteral("DELETE FROM CodFornecedor WHERE cdFornecedor = :fornecedor AND cdProduto = :produto"),
                        {{"fornecedor", codfornecedor::numeroOuNulo(codigo_fornecedor)}, {"produto", codfornecedor::numeroOuNulo(codigo_produto)}});
    }, nullptr);
}

// A supplier that is not a number is bound as null, and a comparison with null matches no row, so
// the result is empty without a separate check.
QString TCodigoFornecedor::existe(const QSqlDatabase& db, const QString& fornecedor, const QString& codigo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto FROM CodFornecedor WHERE cdFornecedor = :fornecedor AND codigo = :codigo"));
    q.executa({{"fornecedor", codfornecedor::numeroOuNulo(fornecedor)}, {"codigo", codigo.trimmed()}});
    QString produto;
    int linhas = 0;
    while (q.proxima()) {
        produto = q.valor(0).toString();
        ++linhas;
    }
    // A product is returned only when exactly one row matches; with several, the code is ambiguous
    // and reads as not linked.
    return linhas == 1 ? produto : QString();
}

QString TCodigoFornecedor::existe(const QString& fornecedor, const QString& codigo)
{
    return existe(ConexaoAtual(), fornecedor, codigo);
}

// The reverse of existe: from own product to supplier's code. The parameter named :codigo carries
// the product here. A product may have several codes, and the ordering makes the choice
// repeatable.
QString TCodigoFornecedor::existe_codigo(const QSqlDatabase& db, const QString& fornecedor, const QString& produto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT codigo FROM CodFornecedor WHERE cdFornecedor = :fornecedor AND cdProduto = :codigo "
                                          "ORDER BY codigo LIMIT 1"));
    q.executa({{"fornecedor", codfornecedor::numeroOuNulo(fornecedor)}, {"codigo", codfornecedor::numeroOuNulo(produto)}});
    return q.proxima() ? q.valor(0).toString() : QString();
}

QString TCodigoFornecedor::existe_codigo(const QString& fornecedor, const QString& produto)
{
    return existe_codigo(ConexaoAtual(), fornecedor, produto);
}

// Builds one query from shared pieces according to the entry kind, and shows a warning itself when
// nobody matches, so callers need only test for an empty result.
QString TCodigoFornecedor::buscar_Fornecedor(const QSqlDatabase& db, const QString& cnpj, int tipoEntrada)
{
    // The length alone decides between CPF and CNPJ. The number has to come without punctuation: a
    // CPF with dots and dash has 14 characters and would be searched as a CNPJ.
    const bool cpf = cnpj.size() == 11;
    const QString pessoaFisica = QStringLiteral(" INNER JOIN P_Fisica PF ON PF.cdPessoa = F.cdPessoa WHERE ");
    const QString pessoaJuridica = QStringLiteral(" INNER JOIN P_Juridica J ON J.cdPessoa = F.cdPessoa WHERE ");
    const QString filial = QStringLiteral("SELECT F.cdPessoa FROM Filial F") + pessoaJuridica + QStringLiteral("J.CGC = :CNPJ");
    const QString fornecedorJuridico =
        QStringLiteral("SELECT F.cdPessoa FROM Pessoa F") + pessoaJuridica + QStringLiteral("F.Ser = 'F' AND J.CGC = :CNPJ");
    QString sql;
    switch (tipoEntrada) {
    case 2: // customer return
        sql = QStringLiteral("SELECT F.cdPessoa FROM Cliente F")
            + (cpf ? pessoaFisica + QStringLiteral("PF.dsCpf = :CNPJ") : pessoaJuridica + QStringLiteral("J.CGC = :CNPJ"));
        break;
    case 4: // transfer between branches
        sql = filial;
        break;
    case 5: // simple shipment: a branch or a supplier
        // UNION drops duplicates, so a person who is both branch and supplier comes back once.
        sql = filial + QStringLiteral(" UNION ") + fornecedorJuridico;
        break;
    default: // purchases, orders and the other kinds come from suppliers
        sql = cpf ? QStringLiteral("SELECT F.cdPessoa FROM Pessoa F") + pessoaFisica + QStringLiteral("F.Ser = 'F' AND PF.dsCpf = :CNPJ")
                  : fornecedorJuridico;
        break;
    }
    // Ordering by position also works for the UNION, where the alias F is out of reach. When
    // several persons match, the lowest code is taken.
    zv::db::Consulta q(db, sql + QStringLiteral(" ORDER BY 1"));
    q.executa({{"CNPJ", cnpj}});
    if (q.proxima())
        return q.valor(0).toString();
    zv::mensagens().avisa(cpf ? QStringLiteral("Este CPF não foi encontrado em seu cadastro. Para importar este lanlamento você deverá "
                                               "primeiro cadastrar o mesmo!")
                              : QStringLiteral("Este CNPJ não foi encontrado em seu cadastro. Para importar este lançamento você deverá "
                                               "primeiro cadastrar o mesmo!"));
    return {};
}

QString TCodigoFornecedor::buscar_Fornecedor(const QString& cnpj, int tipoEntrada)
{
    return buscar_Fornecedor(ConexaoAtual(), cnpj, tipoEntrada);
}

// The pair holds the name first and the code second. The list also takes persons with Ser 'I',
// whereas the supplier searches in buscar_Fornecedor accept only 'F'. The code settles the order
// of equal names.
QList<QPair<QString, QString>> TCodigoFornecedor::fornecedores(const QSqlDatabase& db)
{
    QList<QPair<QString, QString>> lista;
    zv::db::Consulta q(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser IN ('F', 'I') ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    while (q.proxima())
        lista.append({q.valor(0).toString(), q.valor(1).toString()});
    return lista;
}

} // namespace zv::recebimento
