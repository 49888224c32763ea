#include "credores/GravacaoCredor.h"

#include "core/Currency.h"
#include "data/Conexoes.h"
#include "data/FuncoesBanco.h"
#include "data/LogEventos.h"
#include "db/Consulta.h"
#include "db/Transacao.h"
#include "session/EstadoLogin.h"
#include "util/InscricaoEstadual.h"

namespace zv::cadastros::credores {

using namespace pessoas;

namespace {

using T = TRespostaPessoa::Tipo;

const QString Ser = QStringLiteral("D");

// A CPF (11 digits) or CNPJ (14 digits) whose check digits match; a blank number passes, a partly
// typed one does not.
bool documentoValido(const QString& numero, int tamanho)
{
    const QString d = digitos(numero);
    return d.isEmpty() || (d.size() == tamanho && documentoConfere(d));
}

// The natural row as stored: the birth date when fully typed, else 01/01/1900; a natural creditor
// keeps no state registration.
TDadosFisica fisicaGravada(TDadosFisica f)
{
    if (f.dtNascimento.size() != 10 || f.dtNascimento == QLatin1String("  /  /    "))
        f.dtNascimento = QStringLiteral("01/01/1900");
    f.dsInscricaoEstadual.clear();
    return f;
}

void registraEvento(const QSqlDatabase& db, const QString& evento, int cdPessoa)
{
    LogEventos::registra(evento, QString::number(cdPessoa), {}, zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("1"), {}, db);
}

} // namespace

bool exigeRazaoSocial(const TDadosCadastroPessoa& d) { return d.ehJuridica() && spedAtivo(); }

TRespostaPessoa verifica(const TDadosCadastroPessoa& d)
{
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(T::Aviso,
                        QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica! No caso de "
                                       "produtor rural selecione Física"),
                        QStringLiteral("RgPessoaD"));
    // The registration field serves both kinds: it is checked whatever the kind.
    const QString inscricao = d.juridica.dsInscricaoEstadual.trimmed();
    if (!inscricao.isEmpty() && !ValidaInscricaoEstadual(inscricao, d.endereco.dsUf))
        return resposta(T::Aviso, QStringLiteral("Inscrição Estadual inválida, redigite ou deixe em branco!"),
                        QStringLiteral("MskInscricao"));
    if (d.ehJuridica()) {
        if (!documentoValido(d.juridica.CGC, 14))
            return resposta(T::Aviso, QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!"),
                            QStringLiteral("MskCgc"), true);
    } else if (!documentoValido(d.fisica.dsCpf, 11)) {
        return resposta(T::Aviso, QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!"),
                        QStringLiteral("MskCpf"), true);
    }
    return {};
}

TRespostaPessoa recusaDuplicidade(const TDadosCadastroPessoa& d)
{
    if (!d.novo)
        return {};
    const QString numero = d.ehJuridica() ? d.juridica.CGC : d.fisica.dsCpf;
    // Code 0: no creditor is excluded, the proposed code is nobody's yet.
    const auto outro = documentoDuplicado(ConexaoAtual(), Ser, d.pessoa.Existir, numero, 0);
    if (!outro)
        return {};
    return resposta(T::Recusa,
                    QStringLiteral("Este %1 já está cadastrado com o DIVERSO --> ")
                            .arg(d.ehJuridica() ? QStringLiteral("CNPJ") : QStringLiteral("CPF"))
                        + QString::number(outro->cdPessoa) + QStringLiteral(" - ") + outro->nmPessoa,
                    QStringLiteral("EdtNome"));
}

TGuardaSped verificaSped(const TDadosCadastroPessoa& d)
{
    if (d.novo || !d.ehJuridica() || digitos(d.juridica.CGC) == digitos(d.cnpjAntes) || !PossuiNotaNoMes(d.cdPessoa))
        return {};
    return {QStringLiteral("Não é correto alteração do campo CNPJ porque o mesmo já está na EFD (SPED) deste mês.\r\n"
                           "Esta alteração vai gerar um erro no EFD (SPED).Dica: Fazer um novo cadastro para este CNPJ, "
                           "ou aguarde a virada do mês."),
            QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para alterar inclusive o CNPJ")};
}

void restauraCnpj(TDadosCadastroPessoa& d) { d.juridica.CGC = d.cnpjAntes; }

TRespostaPessoa inclui(TDadosCadastroPessoa& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        d.cdPessoa = novoCodigo(db);
        inserePessoa(db, d.cdPessoa, Ser, d.pessoa);
        gravaFisicaJuridica(db, d.cdPessoa, d.pessoa.Existir, fisicaGravada(d.fisica), d.juridica);
        gravaEndereco(db, d.cdPessoa, d.endereco);
        insereTelefone(db, d.cdPessoa, d.telefone);
        zv::db::executa(db, QStringLiteral("INSERT INTO Diversos (cdPessoa) VALUES (:CDPESSOA)"), {{"CDPESSOA", d.cdPessoa}});
        registraEvento(db, QStringLiteral("Cadastro de credor"), d.cdPessoa);
        t.confirma();
    } catch (const std::exception&) {
        return resposta(T::Erro, QStringLiteral("Não foi possivel salvar os dados!"));
    }
    return resposta(T::Ok, QStringLiteral("Inclusão Ok!"));
}

TRespostaPessoa altera(const TDadosCadastroPessoa& d)
{
    const QSqlDatabase db = ConexaoAtual();
    const TDadosPessoa& p = d.pessoa;
    try {
        zv::db::Transacao t(db);
        gravaFisicaJuridica(db, d.cdPessoa, p.Existir, fisicaGravada(d.fisica), d.juridica);
        // The registration date, the creation stamp (dtAlteracao, dsUsuario) and the commission stay.
        zv::db::Consulta(db, QStringLiteral(
            "UPDATE Pessoa SET dsAtivo = :ATIVO, nmPessoa = :NOME, dsEmail = :EMAIL, dsMemo = :MEMO, "
            "dsHomePage = :HOMEPAGE, Existir = :EXISTIR, dsEmailNFe = :MAIL WHERE cdPessoa = :CD"))
            .executa({{"ATIVO", p.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                      {"NOME", p.nmPessoa.left(40)},
                      {"EMAIL", p.dsEmail.toLower().left(60)},
                      {"MEMO", p.dsMemo.isNull() ? QStringLiteral("") : p.dsMemo},
                      {"HOMEPAGE", p.dsHomePage.left(60)},
                      {"EXISTIR", p.Existir},
                      {"MAIL", p.dsEmailNFe.toLower().left(60)},
                      {"CD", d.cdPessoa}});
        gravaEndereco(db, d.cdPessoa, d.endereco);
        registraEvento(db, QStringLiteral("Alteração de credor"), d.cdPessoa);
        t.confirma();
    } catch (const std::exception&) {
        return resposta(T::Erro, QStringLiteral("Não foi possivel alterar os dados!"));
    }
    return resposta(T::Ok, QStringLiteral("Alteração Ok!"));
}

TRespostaPessoa exclui(int cdPessoa)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        // The launches are read inside the transaction: none can slip in between.
        zv::db::Transacao t(db);
        if (possuiLancamentos(db, cdPessoa))
            return resposta(T::Recusa, QStringLiteral("Este credor possui lancamentos. Você não poderá excluí-lo?"));
        apagaDependentes(db, cdPessoa, {});
        zv::db::executa(db, QStringLiteral("DELETE FROM Diversos WHERE cdPessoa = :CD"), {{"CD", cdPessoa}});
        apagaPessoa(db, cdPessoa);
        registraEvento(db, QStringLiteral("Exclusão de credor"), cdPessoa);
        t.confirma();
    } catch (const std::exception&) {
        return resposta(T::Erro, QStringLiteral("Você não pode excluir este credor!"));
    }
    return resposta(T::Ok, QStringLiteral("Credor excluído com sucesso!"));
}

} // namespace zv::cadastros::credores
