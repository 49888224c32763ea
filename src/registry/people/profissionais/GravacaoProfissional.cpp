/*
 * Checks, saves and deletes professionals on top of the shared person helpers, adding only what is
 * particular to this role. On creation verifica comes first, then perguntaDuplicidade and inclui;
 * a change goes from verifica to altera, which saves through the column set built by copia. Both
 * writes end with the Profissional row and the event-log row inside the transaction opened by
 * gravaEmTransacao, so neither can stay without the person's data. The form data travels in one
 * TDadosCadastroPessoa, into which inclui writes the new code.
 */
#include "people/profissionais/GravacaoProfissional.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/text/CpfCnpj.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "frame/util/InscricaoEstadual.h"

namespace zv::cadastros::profissionais {

using namespace pessoas;

namespace {

// The row that makes the person a professional (kept when it is there).
void gravaProfissional(const QSqlDatabase& db, int cdPessoa)
{
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::InsereProfissional, {{QStringLiteral("CDPESSOA"), cdPessoa}});
}


} // namespace

TFicha ficha()
{
    using O = OrigemCampo;
    return ficha::junta({{{"EdtNome", O::Lista, "Profissional", campo::nome, Apara},
                          {"EdtHomePage", O::Lista, "dsHomePage", campo::homePage},
                          {"EdtEmail", O::Lista, "dsEmail", campo::email},
                          {"MmCliente", O::Lista, "dsMemo", campo::memo},
                          {"MskInscricao2", O::Fisica, nullptr, campo::inscricaoFisica, Apara}},
                         ficha::endereco("nrNumero"), ficha::documentosFisica(), ficha::documentosJuridica()});
}

// Trims the name on a local copy, because the data is const here, and passes that copy next to the
// original. Only the Pessoa columns listed are part of the change, so a new editable Pessoa field
// has to be added to this list or altera will not save it.
TCopiaPessoa copia(const TDadosCadastroPessoa& d)
{
    TDadosPessoa p = d.pessoa;
    p.nmPessoa = p.nmPessoa.trimmed();
    // The professional's own Pessoa columns; the columns other registries keep stay as they are.
    return copiaPessoa(d, p,
                       {QStringLiteral("dsAtivo"), QStringLiteral("nmPessoa"), QStringLiteral("dtCadastro"),
                        QStringLiteral("dsEmail"), QStringLiteral("dsMemo"), QStringLiteral("vlComissao"),
                        QStringLiteral("dsHomePage"), QStringLiteral("Existir")},
                       comNascimento(d.fisica));
}

TRespostaPessoa verifica(TDadosCadastroPessoa& d)
{
    // An empty or unknown kind stops here, because the later steps split on ehJuridica and would
    // otherwise treat it as a natural person or a company without the user having chosen.
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(TipoResposta::Aviso, QStringLiteral("Você deve especificar se o profissional é pessoa física ou jurídica!"),
                        QStringLiteral("RgPessoaD"));
    if (auto r = verificaCidade(d); !r.ok())
        return r;

    // The kind decides both which registration is read and which field the answer names:
    // MskInscricao for a legal person, MskInscricao2 for a natural one.
    const bool juridica = d.ehJuridica();
    const QString ie = juridica ? d.juridica.dsInscricaoEstadual.trimmed() : d.fisica.dsInscricaoEstadual.trimmed();
    // The registration is optional: blanks alone trim to empty and skip the test. Otherwise it is
    // checked against the state in the address, since each state has its own format.
    if (!ie.isEmpty() && !ValidaInscricaoEstadual(ie, d.endereco.dsUf))
        return resposta(TipoResposta::Aviso, QStringLiteral("Inscrição Estadual inválida, redigite ou deixe em branco!"),
                        juridica ? QStringLiteral("MskInscricao") : QStringLiteral("MskInscricao2"));

    return verificaDocumento(d, QStringLiteral("CNPJ inválido redigite ou deixe em branco!"),
                             QStringLiteral("CPF inválido redigite ou deixe em branco!"));
}

// The two kinds ask different things: a CNPJ is looked up among professionals, a CPF among
// customers. No result means there is nothing to ask. The query does not leave out the person's
// own code, which is why it suits creation only.
std::optional<QString> perguntaDuplicidade(const TDadosCadastroPessoa& d)
{
    const QSqlDatabase db = ConexaoAtual();
    if (d.ehJuridica()) {
        // The lookup uses the normalized document, and an empty one ends here so that people
        // without a CNPJ are not compared with each other.
        const QString cnpj = zv::documento::caracteres(d.juridica.CGC);
        if (cnpj.isEmpty())
            return std::nullopt;
        // Professionals only: an agreement (same role letter) holding the CNPJ is no duplicate.
        zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P "
                                              "INNER JOIN P_Juridica J ON P.cdPessoa = J.cdPessoa "
                                              "INNER JOIN Profissional PR ON PR.cdPessoa = P.cdPessoa "
                                              "WHERE J.CGC = :CGC AND P.Ser = 'V' ORDER BY P.cdPessoa"));
        q.executa({{"CGC", cnpj}});
        // Several professionals may hold the same CNPJ; the question names the one with the lowest
        // code, as the query is ordered by cdPessoa.
        if (!q.proxima())
            return std::nullopt;
        return QStringLiteral("Este CNPJ já está cadastrado com o PROFISSIONAL --> ") + q.valor(0).toString()
            + QStringLiteral(" - ") + q.valor(1).toString() + QStringLiteral("\n \nDeseja cadastrá-lo mesmo assim?");
    }
    const auto cliente = documentoDuplicado(db, QStringLiteral("C"), QStringLiteral("F"), d.fisica.dsCpf, 0);
    if (!cliente)
        return std::nullopt;
    return QStringLiteral("Este CPF já está cadastrado com o CLIENTE --> ") + QString::number(cliente->cdPessoa)
        + QStringLiteral(" - ") + cliente->nmPessoa + QStringLiteral("\n \nDeseja cadastrá-lo mesmo assim?");
}

TRespostaPessoa inclui(TDadosCadastroPessoa& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // The trimmed name and the default commission go into a copy, so the caller's form
            // data keeps what was typed.
            TDadosPessoa p = d.pessoa;
            p.nmPessoa = p.nmPessoa.trimmed();
            // An empty commission is stored as zero, written as text with a decimal comma like the
            // typed values.
            if (p.vlComissao.trimmed().isEmpty())
                p.vlComissao = QStringLiteral("0,00");
            // Must run first: the code it returns is the key for the Profissional row and for the
            // event.
            d.cdPessoa = TDAOPessoa::incluiPessoa(
                db, {QStringLiteral("V"), p, comNascimento(d.fisica), d.juridica, d.endereco, {d.telefone}});
            gravaProfissional(db, d.cdPessoa);
            registraEvento(db, QStringLiteral("Cadastro de profissional"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel salvar os dados!"), QStringLiteral("Inclusão Ok!"), ClasseMetodoSalvar);
}

TRespostaPessoa altera(const TDadosCadastroPessoa& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // Runs before the other writes: when the copy is out of date this raises, and neither
            // the Profissional row nor the event is written.
            gravaCopia(db, d, copia(d), QStringLiteral("o profissional"), TDAOPessoa::carimboAlteracao(db));
            gravaProfissional(db, d.cdPessoa);
            registraEvento(db, QStringLiteral("Alteração de profissional"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel alterar os dados!"), QStringLiteral("Alteração Ok!"));
}

TRespostaPessoa exclui(int cdPessoa)
{
    return excluiPessoa(cdPessoa, {.tabela = "Profissional",
                                   .evento = QStringLiteral("Exclusão de profissional."),
                                   .falha = QStringLiteral("Você não pode excluir este Profissional!"),
                                   .sucesso = QStringLiteral("Profissional excluído com sucesso!"),
                                   .papel = QStringLiteral("o profissional")});
}

} // namespace zv::cadastros::profissionais
