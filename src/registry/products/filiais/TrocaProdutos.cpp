/*
 * Matches products brought from another branch with this branch's registrations, then previews or
 * performs their import. The localizar functions turn a record into a local code by a chosen key,
 * with 0 or an empty string meaning not found. TComparacaoProdutos::compara uses them to set file
 * and local records side by side; importarProduto uses the same look-ups but creates what is
 * missing, puts the local records into the product and finally updates or inserts it.
 * pesquisarProdutos stands apart: it lists active products by date range and typed text.
 */
#include "products/filiais/TrocaProdutos.h"

#include "domain/filiais/ArquivoTroca.h"

#include "domain/classificacao/NEGAliquota.h"
#include "domain/classificacao/NEGGrupo.h"
#include "domain/classificacao/NEGSubGrupo.h"
#include "domain/classificacao/NEGUnidade.h"
#include "domain/classificacao/NegNcm.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/NEGFabricante.h"
#include "domain/pessoas/NEGFornecedor.h"
#include "domain/produtos/NEGProduto.h"

namespace zv::cadprodutos::filiais {

using namespace zv::filiais;

namespace {

// The first row's first column of a look-up whose rows tie on `chave` (the smaller first), or a
// null value.
QVariant primeiro(const QString& sql, const QString& chave, const QVariant& valor, const QVariant& grupo = {})
{
    // sql must end in a complete WHERE condition, since the ordering is appended straight after
    // it. With codes 7 and 12 sharing a reference, 7 is answered every time.
    zv::db::Consulta q(ConexaoAtual(), sql + QStringLiteral(" ORDER BY ") + chave + QStringLiteral(" LIMIT 1"));
    q.param(QStringLiteral("VALOR"), valor);
    // A QVariant made from an int is valid even for 0, so a group code of 0 is still bound; the
    // default argument serves the queries that have no :CDGRUPO.
    if (grupo.isValid())
        q.param(QStringLiteral("CDGRUPO"), grupo);
    q.executa();
    // The null value becomes 0 with toInt() and an empty string with toString(), which the callers
    // read as not found.
    return q.proxima() ? q.valor(0) : QVariant();
}

// The same by a name in `coluna` (zv::db::TextoIdentifica): the row named exactly so first, else
// one named alike but for case and accents; of several, the smaller `chave`.
QVariant primeiroNome(const QString& base, const QString& coluna, const QString& chave, const QString& nome,
                      const QVariant& grupo = {})
{
    // The condition, the ordering and the bound value all come from this one object, so base has
    // to end in WHERE or AND, ready for the condition.
    const zv::db::TextoIdentifica id(coluna, QStringLiteral("VALOR"));
    zv::db::Consulta q(ConexaoAtual(), base + id.condicao() + QStringLiteral(" ORDER BY ") + id.ordem(chave) + QStringLiteral(" LIMIT 1"));
    id.liga(q, nome);
    if (grupo.isValid())
        q.param(QStringLiteral("CDGRUPO"), grupo);
    q.executa();
    return q.proxima() ? q.valor(0) : QVariant();
}

// Answers the cdPessoa of a Fornecedor row, or 0, matching by code (0), by name (1) or by CPF or
// CNPJ (any other key). Suppliers and makers share that table, so fabricante merely adds a
// condition on dsFlag.
int localizarPessoa(const TPessoa& pessoa, int chave, bool fabricante)
{
    // The fragment carries its own trailing AND, so leaving it empty keeps the queries below well
    // formed.
    const QString soFabricante = fabricante ? QStringLiteral("F.dsFlag = 'S' AND ") : QString();
    QString sql;
    QVariant valor;
    switch (chave) {
    case 0:
        sql = QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE ")
            + soFabricante + QStringLiteral("F.cdPessoa = :VALOR");
        valor = pessoa.codigo();
        break;
    case 1:
        // Returns directly because a name needs primeiroNome; the other cases fill sql and valor
        // for the common call at the end.
        return primeiroNome(QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE ")
                                + soFabricante,
                            QStringLiteral("P.nmPessoa"), QStringLiteral("F.cdPessoa"), pessoa.nome())
            .toInt();
    default:
        // The document sits in a different table for each kind of person: P_Fisica.dsCPF for an
        // individual, P_Juridica.CGC otherwise.
        sql = pessoa.isPessoaFisica()
            ? QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F INNER JOIN P_Fisica PF ON PF.cdPessoa = F.cdPessoa "
                             "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE ")
                + soFabricante + QStringLiteral("PF.dsCPF = :VALOR")
            : QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F INNER JOIN P_Juridica PJ ON PJ.cdPessoa = F.cdPessoa "
                             "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE ")
                + soFabricante + QStringLiteral("PJ.CGC = :VALOR");
        valor = pessoa.CPF_CNPJ();
        break;
    }
    return primeiro(sql, QStringLiteral("F.cdPessoa"), valor).toInt();
}

// Code 12 and name ARROZ give "12 - ARROZ".
QString visao(int codigo, const QString& nome) { return QString::number(codigo) + QStringLiteral(" - ") + nome; }

// A look-up that fails counts as "not found": the import then creates the registration.
template <class F>
auto semErro(F&& busca) -> decltype(busca())
{
    // The empty braces build the look-up's own return type, so an optional comes back empty.
    // Exceptions not derived from std::exception still pass through.
    try {
        return busca();
    } catch (const std::exception&) {
        return {};
    }
}

// The local registration `busca` finds, else the one `insere` creates. Two stations importing the
// same file at once would both miss it and both create it: when the first look-up finds nothing,
// it is made again under the lock the insert takes for its new code ("table.column"), so the
// station that waited finds the row the other one committed meanwhile. A failure is "none", as a
// failed look-up or insert always was.
template <class Busca, class Insere>
auto localOuNovo(const QString& trava, Busca&& busca, Insere&& insere) -> decltype(busca())
{
    // A registration already here ends the call without opening a transaction or waiting for the
    // lock.
    if (auto local = busca())
        return local;
    return semErro([&]() -> decltype(busca()) {
        const QSqlDatabase db = ConexaoAtual();
        zv::db::Transacao t(db);
        // The lock has to come before the second look-up: taken after it, another station could
        // still commit the same registration between the look-up and the insert.
        zv::db::travaAteOFim(db, trava);
        auto local = busca();
        if (!local)
            local = insere();
        // An exception before this point leaves the transaction unconfirmed, and semErro answers
        // none.
        t.confirma();
        return local;
    });
}

// The same for a registration keyed by a code the file brings (a unit, a tax rate): its insert
// finds the code taken when another station has just registered it, and then that row is the
// local one.
template <class Busca, class Insere>
auto localOuInserido(Busca&& busca, Insere&& insere) -> decltype(busca())
{
    // Read, insert, read again: the last read matters when insere answers none, and if it finds
    // nothing either, the caller gets none.
    if (auto local = busca())
        return local;
    if (auto novo = insere())
        return novo;
    return busca();
}

std::optional<TFornecedor> fornecedorLocal(int codigo)
{
    // localizarFornecedor answers 0 when nothing matches, so there is no registration to read.
    if (codigo == 0)
        return std::nullopt;
    return semErro([&]() -> std::optional<TFornecedor> { return TNEGFornecedor::getFornecedorPorCodigo(codigo); });
}

// The file's formula with each ingredient matched like the product itself (by the chosen key: the
// exporter's code, the name or the maker's reference the file carries), in the local codes. An
// ingredient found nowhere here leaves the formula out of the save, so an update keeps the
// formula the branch has and an insert gets none, and answers one log line per ingredient missing:
// a code of the exporting branch is never written, as it would name another product or none.
QStringList formulaLocal(TDOMProduto& produto, int chave)
{
    // Without log lines the product is left untouched, including a formula object that a simple
    // product may still carry.
    if (produto.tipoComposicao() == TTipoComposicaoProduto::simples || !produto.formula())
        return {};
    // The codes are translated on a copy, so the product keeps the file's formula until the loop
    // has finished.
    QList<TIngredientes> lista = produto.formula()->listaIngredientes();
    QStringList faltam;
    // The list ends at the first ingredient without a name or at TamanhoLista; entries after an
    // unnamed one are neither matched nor reported.
    for (int i = 0; i < lista.size() && i < TFormula::TamanhoLista && !lista[i].nmProduto.isEmpty(); ++i) {
        // A temporary product with the ingredient's code, name and reference lets localizarProduto
        // apply whichever key was chosen.
        TDOMProduto ingrediente(lista[i].cdproduto, lista[i].nmProduto);
        ingrediente.setreferenciaFabrica(lista[i].dsReferencia);
        // With key 2 a blank reference counts as not found without a query, because it could
        // otherwise match an unrelated product whose own reference is blank.
        const int local = (chave == 2 && lista[i].dsReferencia.trimmed().isEmpty()) ? 0 : localizarProduto(ingrediente, chave);
        if (local)
            lista[i].cdproduto = local;
        else
            faltam << QStringLiteral("Erro: ingrediente %1 - %2 do produto %3 - %4 não encontrado; a fórmula do produto não foi importada.")
                          .arg(lista[i].cdproduto)
                          .arg(lista[i].nmProduto)
                          .arg(produto.cdProduto())
                          .arg(produto.descricao());
    }
    // One miss discards the whole formula, including codes already translated: with three
    // ingredients and one missing, one line is answered and the product has no formula left.
    if (!faltam.isEmpty()) {
        produto.setformula(std::nullopt);
        return faltam;
    }
    TFormula formula;
    formula.setlistaIngredientes(lista);
    produto.setformula(formula);
    return {};
}

} // namespace

QList<QPair<int, QString>> pesquisarProdutos(PesquisaProduto tipo, const QString& texto, const QDate& inicio,
                                             const QDate& fim)
{
    // The code's digits, or the name begins with the typed text (case and accents ignored).
    static const char* const Colunas[] = {nullptr, "P.nmProduto", "G.nmGrupo", "S.nmSubGrupo", "Fo.nmPessoa", "Fa.nmPessoa"};
    // The enum's value indexes Colunas, so the two must keep the same order. Entry 0 is null
    // because the code is searched through a cast to text instead.
    const int i = static_cast<int>(tipo);
    // The code (as text) or the column begins with the typed text, each typed character a plain one.
    const zv::db::FiltroTexto filtro =
        zv::db::filtroTexto(i == 0 ? QStringLiteral("CAST(P.cdProduto AS VARCHAR(20))") : QString::fromLatin1(Colunas[i]),
                            QStringLiteral("TEXTO"), texto, zv::db::Busca::ComecaCom);
    // Both date ranges get the same limits under separate names. A product qualifies when it was
    // changed or registered within them, both ends included; a null change date fails just its own
    // half of the OR. The inner joins leave out a product whose group, subgroup, supplier or maker
    // row does not exist.
    zv::db::Consulta q(ConexaoAtual(),
                       QStringLiteral("SELECT P.nmProduto, P.cdProduto, G.nmGrupo, S.nmSubGrupo, Fo.nmPessoa, Fa.nmPessoa "
                                      "FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                                      "INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo "
                                      "INNER JOIN Pessoa Fa ON Fa.cdPessoa = P.cdPessoa_1 "
                                      "INNER JOIN Pessoa Fo ON Fo.cdPessoa = P.cdPessoa "
                                      "WHERE P.dsAtivo = 'S' AND ((P.dtAlteracao BETWEEN :DTINI AND :DTFIM) "
                                      "OR (P.dtCadastro BETWEEN :DTINI1 AND :DTFIM1)) AND ")
                           + filtro.sql + QStringLiteral(" ORDER BY P.cdProduto"));
    q.params({{"DTINI", inicio}, {"DTFIM", fim}, {"DTINI1", inicio}, {"DTFIM1", fim}});
    filtro.vincula(q);
    q.executa();
    QList<QPair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(QStringLiteral("cdProduto")).toInt(), q.valor(QStringLiteral("nmProduto")).toString()});
    return r;
}

// Answers 0 when nothing matches. Key 0 searches the code, 1 the name and any other value the
// maker's reference, which is compared by plain equality instead of primeiroNome's matching.
int localizarProduto(const TDOMProduto& produto, int chave)
{
    const QString base = QStringLiteral("SELECT cdProduto FROM Produto WHERE ");
    const QString codigo = QStringLiteral("cdProduto");
    switch (chave) {
    case 0:
        return primeiro(base + QStringLiteral("cdProduto = :VALOR"), codigo, produto.cdProduto()).toInt();
    case 1:
        return primeiroNome(base, QStringLiteral("nmProduto"), codigo, produto.descricao()).toInt();
    default:
        return primeiro(base + QStringLiteral("dsReferencia = :VALOR"), codigo, produto.referenciaFabrica()).toInt();
    }
}

// Groups have two keys, not three: 0 is the code and any other value the name.
int localizarGrupo(const TGrupo& grupo, int chave)
{
    const QString base = QStringLiteral("SELECT cdGrupo FROM Grupo WHERE ");
    const QString codigo = QStringLiteral("cdGrupo");
    return chave == 0 ? primeiro(base + QStringLiteral("cdGrupo = :VALOR"), codigo, grupo.codigo()).toInt()
                      : primeiroNome(base, QStringLiteral("nmGrupo"), codigo, grupo.nome()).toInt();
}

// The search stays inside the group given by subGrupo.cdGrupo(), since one subgroup name may occur
// under several groups. importarProduto therefore stores the local group's code in the subgroup
// before calling.
int localizarSubGrupo(const TSubgrupo& subGrupo, int chave)
{
    const QString base = QStringLiteral("SELECT cdSubGrupo FROM SubGrupo WHERE cdGrupo = :CDGRUPO AND ");
    const QString codigo = QStringLiteral("cdSubGrupo");
    return chave == 0 ? primeiro(base + QStringLiteral("cdSubGrupo = :VALOR"), codigo, subGrupo.codigo(), subGrupo.cdGrupo()).toInt()
                      : primeiroNome(base, QStringLiteral("nmSubGrupo"), codigo, subGrupo.nome(), subGrupo.cdGrupo()).toInt();
}

int localizarFornecedor(const TPessoa& fornecedor, int chave) { return localizarPessoa(fornecedor, chave, false); }

int localizarFabricante(const TPessoa& fabricante, int chave) { return localizarPessoa(fabricante, chave, true); }

// The answer is text, so callers test isEmpty() where the other look-ups are tested for 0.
QString localizarNCM(const TNcm& ncm, int chave)
{
    const QString base = QStringLiteral("SELECT cdClassificacao FROM ClFiscal WHERE ");
    const QString codigo = QStringLiteral("cdClassificacao");
    return chave == 0 ? primeiro(base + QStringLiteral("cdClassificacao = :VALOR"), codigo, ncm.ncm()).toString()
                      : primeiroNome(base, QStringLiteral("dsClassificacao"), codigo, ncm.descricao()).toString();
}

// Asking also records: the first call for a key stores it and answers false, later calls answer
// true. Lists are kept per grid, so product 5 does not hide group 5.
bool TComparacaoProdutos::jaComparado(Grade grade, const QString& chave)
{
    if (m_vistos[grade].contains(chave))
        return true;
    m_vistos[grade].append(chave);
    return false;
}

// Answers the rows this product adds, at most one per grid and possibly none. The keys seen stay
// in the object, so one object has to serve a whole comparison for repeats to be dropped: products
// 1 and 2, both in group 3, then give a single group row.
QList<TComparacaoProdutos::Linha> TComparacaoProdutos::compara(const TDOMProduto& produto)
{
    QList<Linha> linhas;
    // An absent local record becomes the mark that announces a creation, so the blocks below just
    // pass nullopt.
    auto linha = [&](Grade grade, const QString& arquivo, const std::optional<QString>& local) {
        linhas.append({grade, arquivo, local.value_or(MarcaInclusao)});
    };

    if (!jaComparado(Produto, QString::number(produto.cdProduto()))) {
        const int codigo = localizarProduto(produto, m_chaves.produto);
        // The look-up gives a bare code; the registration is then read for its text. A code whose
        // read fails is shown as an inclusion too, in line with importarProduto, which goes on to
        // insert in that case.
        const auto local = codigo ? semErro([&] { return TNEGProduto::buscarProduto(codigo); }) : std::nullopt;
        linha(Produto, visao(produto.cdProduto(), produto.descricao()),
              local ? std::optional(visao(local->cdProduto(), local->descricao())) : std::nullopt);
    }
    // The presence test must come before jaComparado, because g is dereferenced to build the key.
    if (const auto& g = produto.Grupo(); g && !jaComparado(Grupo, QString::number(g->codigo()))) {
        const int codigo = localizarGrupo(*g, m_chaves.grupo);
        const auto local = codigo ? semErro([&] { return TNEGGrupo::getGrupo(codigo); }) : std::nullopt;
        linha(Grupo, visao(g->codigo(), g->nome()), local ? std::optional(visao(local->codigo(), local->nome())) : std::nullopt);
    }
    if (const auto& s = produto.Subgrupo(); s && !jaComparado(SubGrupo, QString::number(s->codigo()))) {
        const int codigo = localizarSubGrupo(*s, m_chaves.subGrupo);
        const auto local = codigo ? semErro([&] { return TNEGSubGrupo::buscarSubGrupo(codigo); }) : std::nullopt;
        linha(SubGrupo, visao(s->codigo(), s->nome()), local ? std::optional(visao(local->codigo(), local->nome())) : std::nullopt);
    }
    if (const auto& f = produto.Fornecedor(); f && !jaComparado(Fornecedor, QString::number(f->codigo()))) {
        const auto local = fornecedorLocal(localizarFornecedor(*f, m_chaves.fornecedor));
        linha(Fornecedor, visao(f->codigo(), f->nome()), local ? std::optional(visao(local->codigo(), local->nome())) : std::nullopt);
    }
    if (const auto& f = produto.Fabricante(); f && !jaComparado(Fabricante, QString::number(f->codigo()))) {
        const int codigo = localizarFabricante(*f, m_chaves.fabricante);
        const auto local = codigo ? semErro([&] { return TNEGFabricante::buscarFabricante(codigo); }) : std::nullopt;
        linha(Fabricante, visao(f->codigo(), f->nome()), local ? std::optional(visao(local->codigo(), local->nome())) : std::nullopt);
    }
    // Repeats are recognised by the NCM text, while the row puts codigo() in front of it.
    if (const auto& n = produto.ncm(); n && !jaComparado(NCM, n->ncm())) {
        const QString codigo = localizarNCM(*n, m_chaves.ncm);
        const auto local = codigo.isEmpty() ? std::nullopt : semErro([&] { return TNegNcm::GetNCM(codigo); });
        linha(NCM, visao(n->codigo(), n->ncm()), local ? std::optional(visao(local->codigo(), local->ncm())) : std::nullopt);
    }
    return linhas;
}

// Answers the log lines for one product. produto is a copy, so the caller's record keeps the
// file's codes while this one receives the local registrations. Those are settled first because
// the save at the end uses them, and the group must precede the subgroup that is placed under it.
QStringList importarProduto(TDOMProduto produto, const ChavesComparacao& chaves)
{
    if (const auto& u = produto.unidade()) {
        // The unit is matched by the code in the file whatever keys were chosen, as chaves has no
        // part in this step.
        produto.setunidade(localOuInserido([&] { return semErro([&] { return TNEGUnidade::getUnidade(u->unidade()); }); },
                                           [&] { return TNEGUnidade::inserirUnidade(*u); }));
    }
    if (const auto& g = produto.Grupo()) {
        const auto busca = [&]() -> std::optional<TGrupo> {
            const int codigo = localizarGrupo(*g, chaves.grupo);
            // Code 0 gives none without a read, which sends localOuNovo on to the locked look-up
            // and the insert.
            return codigo ? semErro([&] { return TNEGGrupo::getGrupo(codigo); }) : std::nullopt;
        };
        produto.setGrupo(localOuNovo(QStringLiteral("Grupo.cdGrupo"), busca, [&] { return TNEGGrupo::InserirGrupo(*g); }));
    }
    if (produto.Subgrupo()) {
        // The subgroup belongs under this branch's group, whatever code the group had there.
        TSubgrupo s = *produto.Subgrupo();
        // When no group could be found or created, the subgroup gets group code 0 instead of
        // keeping the exporter's code, which could name a different group here.
        s.setcdGrupo(produto.Grupo() ? produto.Grupo()->codigo() : 0);
        const auto busca = [&]() -> std::optional<TSubgrupo> {
            const int codigo = localizarSubGrupo(s, chaves.subGrupo);
            return codigo ? semErro([&] { return TNEGSubGrupo::buscarSubGrupo(codigo); }) : std::nullopt;
        };
        produto.setSubgrupo(localOuNovo(QStringLiteral("SubGrupo.cdSubGrupo"), busca, [&] { return TNEGSubGrupo::InserirSubGrupo(s); }));
    }
    if (const auto& f = produto.Fornecedor()) {
        auto local = fornecedorLocal(localizarFornecedor(*f, chaves.fornecedor));
        // A supplier found here is used as registered: the file's name and other data do not
        // update it. Makers and NCMs below follow the same pattern.
        produto.setFornecedor(local ? *local : TNEGFornecedor::inserirFornecedor(*f));
    }
    if (const auto& f = produto.Fabricante()) {
        const int codigo = localizarFabricante(*f, chaves.fabricante);
        auto local = codigo ? semErro([&] { return TNEGFabricante::buscarFabricante(codigo); }) : std::nullopt;
        produto.setFabricante(local ? local : TNEGFabricante::inserirFabricante(*f));
    }
    if (const auto& n = produto.ncm()) {
        const QString codigo = localizarNCM(*n, chaves.ncm);
        auto local = codigo.isEmpty() ? std::nullopt : semErro([&] { return TNegNcm::GetNCM(codigo); });
        produto.setncm(local ? local : TNegNcm::inserirNCM(*n));
    }
    if (const auto& a = produto.aliquota()) {
        // Like the unit, the tax rate is matched by its own code, dsCodTributacao, and not by a
        // chosen key.
        produto.setaliquota(localOuInserido([&] { return semErro([&] { return TNEGAliquota::buscarAliquota(a->dsCodTributacao()); }); },
                                            [&] { return TNEGAliquota::InserirAliquota(*a); }));
    }
    produto.setcst(TNEGProduto::alterarCST_importacao_filial(produto.cst()));

    const QString nome = produto.descricao();
    // This must run before the product takes its local code, since the ingredient messages name
    // the product by the code it had in the file.
    const QStringList ingredientes = formulaLocal(produto, chaves.produto);
    const int codigoLocal = localizarProduto(produto, chaves.produto);
    // An update needs both a matching code and a registration that can be read; otherwise the
    // product goes on to the insert.
    if (codigoLocal && semErro([&] { return TNEGProduto::buscarProduto(codigoLocal); })) {
        // File product 40 matching local product 15 is saved as 15; left at 40, the update would
        // address another product or none.
        produto.setcdProduto(codigoLocal);
        try {
            TNEGProduto::AlteraProduto(produto, true);
            // Missing ingredients follow the success line, because the product is saved even
            // without its formula. If the save fails, those lines are dropped and one error line
            // is answered.
            return QStringList{QStringLiteral("Produto %1 - %2 alterado com sucesso.").arg(codigoLocal).arg(nome)} + ingredientes;
        } catch (const std::exception&) {
            return {QStringLiteral("Erro ao alterar o produto %1 - %2.").arg(codigoLocal).arg(nome)};
        }
    }
    // Read before the insert, so both messages below show the code from the file.
    const int codigoArquivo = produto.cdProduto();
    // A failed insert becomes a log line instead of an exception, just as a failed update does
    // above.
    try {
        TNEGProduto::inserirProduto(produto, true);
        return QStringList{QStringLiteral("Produto %1 - %2 inserido com sucesso.").arg(codigoArquivo).arg(nome)} + ingredientes;
    } catch (const std::exception&) {
        return {QStringLiteral("Erro ao salvar o produto %1 - %2.").arg(codigoArquivo).arg(nome)};
    }
}

} // namespace zv::cadprodutos::filiais
