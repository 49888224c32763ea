/*
 * Checks a creditor typed on the screen and turns it into database writes, handing each result
 * back as a TRespostaPessoa rather than showing it. One TDadosCadastroPessoa travels through the
 * checks into the write; restauraCnpj and inclui change it on the way, so the object that was
 * checked must also be the one saved. Creating and changing both pass the natural row through
 * fisicaGravada, which keeps the two ways of storing it alike. Each of these two writes adds its
 * event row inside the same transaction callback, so the record and its log entry stand or fall
 * together.
 */
#include "people/credores/GravacaoCredor.h"

#include "domain/pessoas/DAOPessoa.h"
#include "frame/data/Conexoes.h"
#include "domain/loja/FuncoesLoja.h"
#include "platform/db/Consulta.h"
#include "platform/text/CpfCnpj.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "frame/util/InscricaoEstadual.h"

namespace zv::cadastros::credores {

using namespace pessoas;

namespace {

// The list statement filters Pessoa on this same letter, so a creditor saved under another role
// would not be listed.
const QString Ser = QStringLiteral("D");

// The natural row as stored: the birth date when fully typed, else 01/01/1900; a natural creditor
// keeps no state registration.
TDadosFisica fisicaGravada(const TDadosFisica& f)
{
    // Works on a copy: the caller's data keeps the registration as typed, and only the row to be
    // stored loses it.
    TDadosFisica r = comNascimento(f);
    r.dsInscricaoEstadual.clear();
    return r;
}


} // namespace

// Joins the creditor's own five fields with the shared address and document blocks. The column
// names must be the titles the list statement gives: the name is read from "Credor", not nmPessoa,
// and the house number from "Numero", not nrNumero.
TFicha ficha()
{
    using O = OrigemCampo;
    return ficha::junta({{{"EdtNome", O::Lista, "Credor", campo::nome, Obrigatorio | Apara},
                          {"EdtHomePage", O::Lista, "dsHomePage", campo::homePage},
                          {"EdtEmail", O::Lista, "dsEmail", campo::email},
                          {"EdtMail", O::Lista, "dsEmailNFe", campo::emailNFe},
                          {"MmCliente", O::Lista, "dsMemo", campo::memo}},
                         ficha::endereco("Numero"), ficha::documentosFisica(), ficha::documentosJuridica()});
}

// The list names the Pessoa columns a change may write. A new editable Pessoa field has to be
// added here as well as in ficha, or a change would leave it unsaved. Existir is among them
// because the person kind can be changed too.
TCopiaPessoa copia(const TDadosCadastroPessoa& d)
{
    // The registration date, the creation stamp (dtAlteracao, dsUsuario) and the commission stay.
    return copiaPessoa(d, d.pessoa,
                       {QStringLiteral("dsAtivo"), QStringLiteral("nmPessoa"), QStringLiteral("dsEmail"), QStringLiteral("dsMemo"),
                        QStringLiteral("dsHomePage"), QStringLiteral("Existir"), QStringLiteral("dsEmailNFe")},
                       fisicaGravada(d.fisica));
}

bool exigeRazaoSocial(const TDadosCadastroPessoa& d) { return d.ehJuridica() && spedAtivo(); }

TRespostaPessoa verifica(TDadosCadastroPessoa& d)
{
    // Anything but "F" or "J", an empty value included, stops here, because the later choice
    // between CNPJ and CPF depends on the kind.
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(TipoResposta::Aviso,
                        QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica! No caso de "
                                       "produtor rural selecione Física"),
                        QStringLiteral("RgPessoaD"));
    // The registration field serves both kinds: it is checked whatever the kind.
    const QString inscricao = d.juridica.dsInscricaoEstadual.trimmed();
    // The registration is optional: one made only of blanks trims to empty and skips the rule. The
    // state goes along because the rule depends on it.
    if (!inscricao.isEmpty() && !ValidaInscricaoEstadual(inscricao, d.endereco.dsUf))
        return resposta(TipoResposta::Aviso, QStringLiteral("Inscrição Estadual inválida, redigite ou deixe em branco!"),
                        QStringLiteral("MskInscricao"));
    if (auto r = verificaDocumento(d, QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!"),
                                   QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!"));
        !r.ok())
        return r;
    // A city typed is one of the state's municipalities, saved with its code (an empty one is
    // left to the required-field check).
    if (d.endereco.dsCidade.trimmed().isEmpty())
        return {};
    return verificaCidade(d);
}

TRespostaPessoa recusaDuplicidade(const TDadosCadastroPessoa& d)
{
    // A change is not searched: since no code is excluded below, the search would meet the
    // creditor's own row.
    if (!d.novo)
        return {};
    // Only the chosen kind's number is searched; text left in the other kind's field does not
    // count.
    const QString numero = d.ehJuridica() ? d.juridica.CGC : d.fisica.dsCpf;
    // Code 0: no creditor is excluded, the proposed code is nobody's yet.
    const auto outro = documentoDuplicado(ConexaoAtual(), Ser, d.pessoa.Existir, numero, 0);
    if (!outro)
        return {};
    // For a natural person whose CPF belongs to creditor 12, the message names the CPF and ends in
    // "12 - " and that creditor's name.
    return resposta(TipoResposta::Recusa,
                    QStringLiteral("Este %1 já está cadastrado com o DIVERSO --> ")
                            .arg(d.ehJuridica() ? QStringLiteral("CNPJ") : QStringLiteral("CPF"))
                        + QString::number(outro->cdPessoa) + QStringLiteral(" - ") + outro->nmPessoa,
                    QStringLiteral("EdtNome"));
}

TGuardaSped verificaSped(const TDadosCadastroPessoa& d)
{
    // The order matters: PossuiNotaNoMes is asked last, only for an existing legal creditor whose
    // CNPJ really changed. Both numbers go through caracteres so that they are compared in the
    // same form.
    if (d.novo || !d.ehJuridica() || zv::documento::caracteres(d.juridica.CGC) == zv::documento::caracteres(d.cnpjAntes)
        || !PossuiNotaNoMes(d.cdPessoa))
        return {};
    return {false, QStringLiteral("Não é correto alteração do campo CNPJ porque o mesmo já está na EFD (SPED) deste mês.\r\n"
                           "Esta alteração vai gerar um erro no EFD (SPED).Dica: Fazer um novo cadastro para este CNPJ, "
                           "ou aguarde a virada do mês."),
            QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para alterar inclusive o CNPJ")};
}

// Has to run before altera, which takes the CNPJ from this same data.
void restauraCnpj(TDadosCadastroPessoa& d) { d.juridica.CGC = d.cnpjAntes; }

TRespostaPessoa inclui(TDadosCadastroPessoa& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // The person is written first because the two rows below need its code. The lambda
            // holds d by reference, so the caller also receives the code.
            d.cdPessoa = TDAOPessoa::incluiPessoa(
                db, {Ser, d.pessoa, fisicaGravada(d.fisica), d.juridica, d.endereco, {d.telefone}});
            // The list reaches creditors through an inner join with Diversos, so a person without
            // this row would not appear in it.
            TDAOPessoa::grava(db, TDAOPessoa::Escrita::InsereDiversos, {{QStringLiteral("CDPESSOA"), d.cdPessoa}});
            registraEvento(db, QStringLiteral("Cadastro de credor"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel salvar os dados!"), QStringLiteral("Inclusão Ok!"));
}

TRespostaPessoa altera(const TDadosCadastroPessoa& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // The copy is built at the moment of saving, so a CNPJ put back by restauraCnpj is
            // already in it.
            gravaCopia(db, d, copia(d), QStringLiteral("o credor"));
            registraEvento(db, QStringLiteral("Alteração de credor"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel alterar os dados!"), QStringLiteral("Alteração Ok!"));
}

TRespostaPessoa exclui(int cdPessoa)
{
    // The deletion itself is shared by the person registries; what is given here is the creditor's
    // role table and its texts.
    return excluiPessoa(cdPessoa, {.tabela = "Diversos",
                                   .comLancamentos = QStringLiteral("Este credor possui lancamentos. Você não poderá excluí-lo?"),
                                   .evento = QStringLiteral("Exclusão de credor"),
                                   .falha = QStringLiteral("Você não pode excluir este credor!"),
                                   .sucesso = QStringLiteral("Credor excluído com sucesso!"),
                                   .papel = QStringLiteral("o credor")});
}

} // namespace zv::cadastros::credores
