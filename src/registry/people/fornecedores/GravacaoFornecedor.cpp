/*
 * Checks, creates, changes and deletes suppliers, taking the screen's data in one structure and
 * answering mostly with reply values. The checks, the duplicate question and the SPED guard are
 * separate steps that inclui and altera do not call, so the caller has to run them before saving.
 * Two steps alter the data itself, restauraCnpj and verificaFabricante, and a later save writes
 * what they leave there. Creation and change build the Fornecedor row with the same function,
 * which keeps their defaults and conversions alike.
 */
#include "people/fornecedores/GravacaoFornecedor.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "domain/loja/FuncoesLoja.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "frame/session/EstadoLogin.h"

#include <QList>
#include <utility>

namespace zv::cadastros {

using namespace pessoas;

namespace fornecedores {

namespace {

// A whole-number field; an empty one stores `vazio`, a text that is not a number 0.
int dias(const QString& texto, int vazio)
{
    // With vazio 15, a blank field gives 15, " 20 " gives 20 and "abc" gives 0, because toInt
    // returns 0 when it fails. A typed 0 is kept and does not become the default.
    const QString t = texto.trimmed();
    return t.isEmpty() ? vazio : t.toInt();
}

// A percentage field ("1,50"); a text that is not a number reads 0.
double percentual(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // The parser reports bad text by throwing; catching that here lets a mistyped percentage be
    // stored as 0 instead of stopping the save.
    try {
        return zv::Currency::deTexto(t).paraDouble();
    } catch (const zv::Erro&) {
        return 0;
    }
}

// The Fornecedor row as the save writes it; an empty lead time stores 1 on creation, 30 on change.
zv::db::Colunas colunasFornecedor(const TDadosGravacaoFornecedor& d)
{
    // The maker flag is 'S' or null.
    return {{QStringLiteral("TipoFreteFornecedor"), d.tipoFrete},
            {QStringLiteral("DescontoMaxPFisica"), percentual(d.descontoPFisica)},
            {QStringLiteral("DescontoMaxPJuridica"), percentual(d.descontoPJuridica)},
            {QStringLiteral("nrIR"), dias(d.nrIR, 15)},
            {QStringLiteral("nrTR"), dias(d.nrTR, d.novo ? 1 : 30)},
            {QStringLiteral("dsFlag"), d.fabricante ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))},
            {QStringLiteral("dsFormaPagamento"), d.dsFormaPagamento.left(25)}};
}

// Looks among persons of role F for the same document, taking the CNPJ or the CPF according to the
// kind. The code passed in is the supplier's own, or 0 when a new one has no settled code yet.
std::optional<TPessoaEncontrada> outroComDocumento(const TDadosGravacaoFornecedor& d, int cdPessoa)
{
    const QString numero = d.ehJuridica() ? d.juridica.CGC : d.fisica.dsCpf;
    return documentoDuplicado(ConexaoAtual(), QStringLiteral("F"), d.pessoa.Existir, numero, cdPessoa);
}

QString documento(const TDadosGravacaoFornecedor& d) { return d.ehJuridica() ? QStringLiteral("CNPJ") : QStringLiteral("CPF"); }


} // namespace

TFicha ficha()
{
    using O = OrigemCampo;
    // The O::Lista entries go by the names the list statement gives its columns: the name comes
    // from "Fornecedor", the caption of P.nmPessoa there, and the notes from the alias dsMemo.
    // Renaming a column in that list means renaming it here too.
    return ficha::junta({{{"EdtNome", O::Lista, "Fornecedor", campo::nome},
                          {"EdtHomePage", O::Lista, "dsHomePage", campo::homePage},
                          {"EdtMail", O::Lista, "dsEmail", campo::email},
                          {"EdtEmail", O::Lista, "dsEmailNFe", campo::emailNFe},
                          {"MmCliente", O::Lista, "dsMemo", campo::memo},
                          {"MskInscricao", O::Fisica, nullptr, campo::inscricaoFisica, Apara}},
                         ficha::endereco("nrNumero"), ficha::documentosFisica(), ficha::documentosJuridica()});
}

// Builds the set of values that altera hands to gravaCopia. The names listed here choose the plain
// Pessoa columns, so a new field of the data page has to be added to this list to take part in a
// change.
TCopiaPessoa copia(const TDadosGravacaoFornecedor& d)
{
    // A change keeps the registration date and the creation stamp; a commission that is no number
    // reads 0.
    TCopiaPessoa c = copiaPessoa(d, d.pessoa,
                                 {QStringLiteral("dsAtivo"), QStringLiteral("nmPessoa"), QStringLiteral("dsEmailNFe"),
                                  QStringLiteral("dsMemo"), QStringLiteral("dsHomePage"), QStringLiteral("Existir"),
                                  QStringLiteral("dsEmail"), QStringLiteral("dsIndIEDest")},
                                 comNascimento(d.fisica));
    // Left out of the name list above because the screen holds it as text: "1,50" has to go in as
    // the number 1.5.
    c.pessoa.insert(QStringLiteral("vlComissao"), percentual(d.pessoa.vlComissao));
    c.papel = QStringLiteral("Fornecedor");
    // The row comes from the function inclui also uses, but with d.novo false a blank nrTR becomes
    // 30 here, not 1.
    c.linhaPapel = colunasFornecedor(d);
    return c;
}

// The company name is compulsory only for a legal person, and only while SPED is active.
bool exigeRazaoSocial(const TDadosGravacaoFornecedor& d) { return d.ehJuridica() && spedAtivo(); }

// Runs the checks one after another and returns the first that fails, so the user sees one message
// at a time. An empty reply means that all of them passed.
TRespostaFornecedor verifica(TDadosGravacaoFornecedor& d)
{
    // Comes first because the later steps pick the CNPJ or CPF and the compulsory fields by kind,
    // which makes no sense until the kind is F or J.
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(TipoResposta::Aviso,
                        QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica! No caso de "
                                       "produtor rural selecione Física"),
                        QStringLiteral("RgPessoaD"));
    if (auto r = verificaDocumento(d, QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!"),
                                   QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!"));
        !r.ok())
        return r;
    if (auto r = verificaCidade(d); !r.ok())
        return r;

    // Each value is paired with the name of its screen field. Name and state are compulsory for
    // both kinds; the company name joins them only when exigeRazaoSocial says so.
    QList<std::pair<QString, const char*>> obrigatorios{{d.pessoa.nmPessoa, "EdtNome"}, {d.endereco.dsUf, "CbxEstado"}};
    if (exigeRazaoSocial(d))
        obrigatorios.append({d.juridica.nmRazao, "EdtRazao"});
    if (auto r = verificaObrigatorios(obrigatorios); !r.ok())
        return r;
    return {};
}

// Gives the text of a question, not a refusal: nullopt means no other supplier has the document,
// and otherwise the caller has to ask and decide. For a change, recusaDuplicidade can refuse the
// same case outright.
std::optional<QString> perguntaDuplicidade(const TDadosGravacaoFornecedor& d)
{
    // A new supplier's proposed code may meanwhile belong to another workstation's person.
    const auto outro = outroComDocumento(d, d.novo ? 0 : d.cdPessoa);
    if (!outro)
        return std::nullopt;
    // The stated risk depends on the login: SPED errors where the company generates that file,
    // otherwise just a double registration.
    const QString motivo = EstadoLogin().geraSpedFiscal
        ? QStringLiteral("CNPJs ou CPFs iguais podem gerar erro (s) no SPED Fiscal e Contribuições.")
        : QStringLiteral("CNPJs ou CPFs iguais podem gerar duplicidade de cadastro.");
    // The document word is filled in before the name is appended, so a supplier name containing
    // "%1" stays as it is.
    return QStringLiteral("Este %1 já está cadastrado com o\r\nFORNECEDOR --> ").arg(documento(d))
        + QString::number(outro->cdPessoa) + QStringLiteral(" - ") + outro->nmPessoa + QStringLiteral("\r\n\r\n") + motivo
        + QStringLiteral("\r\n\r\nDeseja salvar mesmo correndo risco futuro?");
}

// The strict form of the duplicate check, for changes only; a new supplier gets no more than the
// question from perguntaDuplicidade.
TRespostaFornecedor recusaDuplicidade(const TDadosGravacaoFornecedor& d)
{
    // An installation listed under the release key skips the check, and the duplicate search is
    // not run at all.
    if (d.novo
        || InstalacaoListada(QStringLiteral("CADASTROS"), QString::fromLatin1(ChaveDuplicidadeLiberada), EstadoLogin().flagEmpresa))
        return {};
    const auto outro = outroComDocumento(d, d.cdPessoa);
    if (!outro)
        return {};
    return resposta(TipoResposta::Recusa,
                    QStringLiteral("Este %1 já está cadastrado com o FORNECEDOR --> ").arg(documento(d))
                        + QString::number(outro->cdPessoa) + QStringLiteral(" - ") + outro->nmPessoa,
                    QStringLiteral("EdtNome"));
}

// Guards a change of CNPJ or state for a legal person who has notes in the month. An untouched
// result lets the save go on, recusada stops it, and a pergunta leaves the choice to the user. New
// suppliers and natural persons get the untouched result.
TGuardaSped verificaSped(const TDadosGravacaoFornecedor& d)
{
    TGuardaSped g;
    if (d.novo || !d.ehJuridica())
        return g;
    // Both numbers go through the same conversion before they are compared, with cnpjAntes as the
    // earlier value.
    const bool outroCnpj = zv::documento::caracteres(d.juridica.CGC) != zv::documento::caracteres(d.cnpjAntes);
    const bool outroEstado = d.endereco.dsUf != d.ufCarregada;
    // The notes are looked up last, so a save that changes neither value costs no query.
    if (!(outroCnpj || outroEstado) || !PossuiNotaNoMes(d.cdPessoa))
        return g;
    // Tested before the CNPJ, so when both have changed the save is refused and no question is
    // asked: a changed state has no way to be left out of the save.
    if (outroEstado) {
        g.recusada = true;
        g.aviso = avisoSped(QStringLiteral("Estado"), QStringLiteral("CNPJ"));
        return g;
    }
    g.aviso = avisoSped(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"));
    // The answer is not handled here. For Sim the caller is expected to use restauraCnpj and then
    // save; for Não the typed CNPJ goes through.
    g.pergunta = QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para alterar inclusive o CNPJ");
    return g;
}

// Has to run before altera, which takes both the values to write and the SPED values from d.
void restauraCnpj(TDadosGravacaoFornecedor& d) { d.juridica.CGC = d.cnpjAntes; }

// Matters only when an existing supplier is saved without the maker flag; a new one cannot be
// named in products yet, and one still flagged loses nothing.
TRespostaFornecedor verificaFabricante(TDadosGravacaoFornecedor& d)
{
    if (d.novo || d.fabricante)
        return {};
    // cdPessoa_1 is the column where a product names its maker. COUNT returns a row even without
    // matches, so 0 really means no products.
    const int produtos = zv::db::escalar(ConexaoAtual(),
                                         QStringLiteral("SELECT COUNT(*) AS Encontrados FROM Produto WHERE cdPessoa_1 = :PESSOA"),
                                         {{"PESSOA", d.cdPessoa}})
                             .toInt();
    if (produtos == 0)
        return {};
    // Puts the flag back in the caller's data before warning, so saving the same d afterwards
    // still writes 'S' and the products keep a valid maker.
    d.fabricante = true;
    return resposta(TipoResposta::Aviso,
                    QStringLiteral("Existe de algum produto (s) em que este fabricante está presente! Com isto você não "
                                   "pode defini-lo como fornecedor, para tal você terá que remove-lo do (s) produto (s) "
                                   "em que ele está definido como fabricante."),
                    QStringLiteral("CkbFabricante"));
}

TRespostaFornecedor inclui(TDadosGravacaoFornecedor& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // The code is settled here and stored in d, because the Fornecedor row and the event
            // that follow both need it. The person therefore has to be inserted first.
            d.cdPessoa = TDAOPessoa::incluiPessoa(
                db, {QStringLiteral("F"), d.pessoa, comNascimento(d.fisica), d.juridica, d.endereco, {d.telefone}});
            TDAOPessoa::insereFornecedor(db, d.cdPessoa, colunasFornecedor(d));
            // Logged through the connection of the same transaction, so the event belongs to the
            // save it describes.
            registraEvento(db, QStringLiteral("Cadastro de fornecedor"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel salvar os dados!"), QStringLiteral("Inclusão Ok!"), ClasseMetodoSalvar);
}

TRespostaFornecedor altera(TDadosGravacaoFornecedor& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // Taken before gravaCopia, which receives d itself, so the history gets the values as
            // they stood when the save began.
            const TValoresSped depois = d.valoresSped();
            gravaCopia(db, d, copia(d), QStringLiteral("o fornecedor"));
            // Receives the values from before and after the change, within the same transaction,
            // so that the history and the supplier's data are stored together.
            gravaHistoricoSped(db, d.cdPessoa, d.antes, depois, zv::db::Relogio::dataExecucao());
            registraEvento(db, QStringLiteral("Alteração de fornecedor"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel alterar os dados!"), QStringLiteral("Alteração Ok!"));
}

// Removes a supplier or, where somenteInativa says so, only marks it inactive. Existing launches
// block both ways; use in products blocks only the real removal.
TRespostaFornecedor exclui(int cdPessoa, const QString& existir)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        // The refusals are read inside the transaction: nothing can slip in between.
        zv::db::Transacao t(db);
        // A return from inside the block leaves without confirma, so a refusal writes nothing.
        if (possuiLancamentos(db, cdPessoa))
            return resposta(TipoResposta::Recusa, QStringLiteral("Este fornecedor possui lancamentos. você não poderá excluí-lo?"));
        // No product check is needed on this branch: the person's row stays, and the codes held by
        // products still lead to it.
        if (somenteInativa()) {
            // A false result is taken to mean that the person is already gone, and is raised
            // instead of being reported as a success.
            if (!TDAOPessoa::inativa(db, cdPessoa))
                throw pessoaExcluida(QStringLiteral("o fornecedor"), cdPessoa);
        } else {
            // Products keep naming their supplier and maker by code: removing it would leave them
            // pointing at nobody (or at the next person given the freed code).
            if (!zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Produto WHERE cdPessoa = :CD OR cdPessoa_1 = :CD1 LIMIT 1"),
                                 {{"CD", cdPessoa}, {"CD1", cdPessoa}}).isNull())
                return resposta(TipoResposta::Recusa, QStringLiteral("Este fornecedor está informado em produto(s) como fornecedor "
                                                          "ou fabricante. Você não poderá excluí-lo!"));
            // Works from the outside in: dependent rows first, then the Fornecedor row, and the
            // person last, since the others refer to it by code.
            apagaDependentes(db, cdPessoa, existir);
            TDAOPessoa::apagaPapel(db, QStringLiteral("Fornecedor"), cdPessoa);
            // The two tables named here are the ones the RegistroEmUso handler asks about to
            // choose its message.
            if (!TDAOPessoa::apagaPessoa(db, cdPessoa, {QStringLiteral("Lancto"), QStringLiteral("Produto")}))
                throw pessoaExcluida(QStringLiteral("o fornecedor"), cdPessoa);
        }
        // Shared by both branches, so marking a supplier inactive is also logged as an exclusion.
        registraEvento(db, QStringLiteral("Exclusão de fornecedor") + QString::number(cdPessoa), cdPessoa);
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Handled before the other cases so that the caller still learns that the record was
        // outdated, not just that the deletion failed.
        throw;
    } catch (const zv::db::RegistroEmUso& e) {
        // Named after the looks above (another station's launch or product).
        if (e.em(QStringLiteral("Lancto")))
            return resposta(TipoResposta::Recusa, QStringLiteral("Este fornecedor possui lancamentos. você não poderá excluí-lo?"));
        if (e.em(QStringLiteral("Produto")))
            return resposta(TipoResposta::Recusa, QStringLiteral("Este fornecedor está informado em produto(s) como fornecedor "
                                                                 "ou fabricante. Você não poderá excluí-lo!"));
        // Use in some other table has no wording of its own and gets the general message.
        return resposta(TipoResposta::Erro, QStringLiteral("Você não pode excluir este fornecedor!"));
    } catch (const std::exception&) {
        return resposta(TipoResposta::Erro, QStringLiteral("Você não pode excluir este fornecedor!"));
    }
    // Reached only after confirma, with the same text whether the supplier was removed or just
    // made inactive.
    return resposta(TipoResposta::Ok, QStringLiteral("Fornecedor excluído com sucesso!"));
}

} // namespace fornecedores
} // namespace zv::cadastros
