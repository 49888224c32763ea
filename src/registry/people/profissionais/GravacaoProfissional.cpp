#include "profissionais/GravacaoProfissional.h"

#include "core/Currency.h"
#include "core/Erro.h"
#include "data/Conexoes.h"
#include "data/FuncoesArquivo.h"
#include "data/LogEventos.h"
#include "db/Consulta.h"
#include "db/Relogio.h"
#include "db/Transacao.h"
#include "session/EstadoLogin.h"
#include "util/InscricaoEstadual.h"

namespace zv::cadastros::profissionais {

using namespace pessoas;

namespace {

using T = TRespostaPessoa::Tipo;

// A CPF (11 digits) or CNPJ (14 digits) whose check digits match; a blank number passes, a partly
// typed one does not.
bool documentoValido(const QString& numero, int tamanho)
{
    const QString d = digitos(numero);
    return d.isEmpty() || (d.size() == tamanho && documentoConfere(d));
}

// The birth date kept: the masked text when fully typed, else 01/01/1900.
TDadosFisica comNascimento(TDadosFisica f)
{
    if (f.dtNascimento.size() != 10 || f.dtNascimento == QLatin1String("  /  /    "))
        f.dtNascimento = QStringLiteral("01/01/1900");
    return f;
}

// The commission as a number ("5,00"); empty reads 0.
double comissao(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? 0 : zv::Currency::deTexto(t).paraDouble();
}

void registraEvento(const QSqlDatabase& db, const QString& evento, int cdPessoa)
{
    LogEventos::registra(evento, QString::number(cdPessoa), {}, zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("1"), {}, db);
}

// The professional's own Pessoa columns; the columns other registries keep stay as they are.
void alteraPessoaProfissional(const QSqlDatabase& db, int cdPessoa, const TDadosPessoa& p)
{
    zv::db::Consulta(db, QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = :DSATIVO, nmPessoa = :NMPESSOA, dtCadastro = :DTCADASTRO, dsEmail = :DSEMAIL, "
        "dsMemo = :DSMEMO, dtAlteracao = :DTALTERACAO, dsUsuario = :DSUSUARIO, vlComissao = :COMISSAO, "
        "dsHomePage = :DSHOMEPAGE, Existir = :EXISTIR WHERE cdPessoa = :CDPESSOA"))
        .executa({{"DSATIVO", p.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                  {"NMPESSOA", p.nmPessoa.trimmed().left(40)},
                  {"DTCADASTRO", p.dtCadastro.isValid() ? QVariant(p.dtCadastro) : QVariant(QMetaType(QMetaType::QDate))},
                  {"DSEMAIL", p.dsEmail.toLower().left(60)},
                  {"DSMEMO", p.dsMemo.isNull() ? QStringLiteral("") : p.dsMemo},
                  {"DTALTERACAO", zv::db::Relogio::agoraServidor(db).date()},
                  {"DSUSUARIO", usuarioAlteracao()},
                  {"COMISSAO", comissao(p.vlComissao)},
                  {"DSHOMEPAGE", p.dsHomePage.left(60)},
                  {"EXISTIR", p.Existir},
                  {"CDPESSOA", cdPessoa}});
}

// The row that makes the person a professional (kept when it is there).
void gravaProfissional(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("INSERT INTO Profissional (cdPessoa) VALUES (:CDPESSOA) ON CONFLICT DO NOTHING"),
                    {{"CDPESSOA", cdPessoa}});
}

} // namespace

TRespostaPessoa verifica(TDadosCadastroPessoa& d)
{
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(T::Aviso, QStringLiteral("Você deve especificar se o profissional é pessoa física ou jurídica!"),
                        QStringLiteral("RgPessoaD"));
    if (!d.cidadeSelecionada)
        d.endereco.cdMunicipio.clear();
    if (d.endereco.cdMunicipio.trimmed().isEmpty())
        return resposta(T::Erro, QStringLiteral("Selecione a cidade novamente"), QStringLiteral("CbxCidade"));

    const bool juridica = d.ehJuridica();
    const QString ie = juridica ? d.juridica.dsInscricaoEstadual.trimmed() : d.fisica.dsInscricaoEstadual.trimmed();
    if (!ie.isEmpty() && !ValidaInscricaoEstadual(ie, d.endereco.dsUf))
        return resposta(T::Aviso, QStringLiteral("Inscrição Estadual inválida, redigite ou deixe em branco!"),
                        juridica ? QStringLiteral("MskInscricao") : QStringLiteral("MskInscricao2"));

    if (juridica) {
        if (!documentoValido(d.juridica.CGC, 14))
            return resposta(T::Aviso, QStringLiteral("CNPJ inválido redigite ou deixe em branco!"), QStringLiteral("MskCgc"), true);
    } else if (!documentoValido(d.fisica.dsCpf, 11)) {
        return resposta(T::Aviso, QStringLiteral("CPF inválido redigite ou deixe em branco!"), QStringLiteral("MskCpf"), true);
    }
    return {};
}

std::optional<QString> perguntaDuplicidade(const TDadosCadastroPessoa& d)
{
    const QSqlDatabase db = ConexaoAtual();
    if (d.ehJuridica()) {
        const QString cnpj = digitos(d.juridica.CGC);
        if (cnpj.isEmpty())
            return std::nullopt;
        // Professionals only: an agreement (same role letter) holding the CNPJ is no duplicate.
        zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P "
                                              "INNER JOIN P_Juridica J ON P.cdPessoa = J.cdPessoa "
                                              "INNER JOIN Profissional PR ON PR.cdPessoa = P.cdPessoa "
                                              "WHERE J.CGC = :CGC AND P.Ser = 'V' ORDER BY P.cdPessoa"));
        q.executa({{"CGC", cnpj}});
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
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        d.cdPessoa = novoCodigo(db);
        TDadosPessoa p = d.pessoa;
        p.nmPessoa = p.nmPessoa.trimmed();
        if (p.vlComissao.trimmed().isEmpty())
            p.vlComissao = QStringLiteral("0,00");
        inserePessoa(db, d.cdPessoa, QStringLiteral("V"), p);
        gravaFisicaJuridica(db, d.cdPessoa, d.pessoa.Existir, comNascimento(d.fisica), d.juridica);
        gravaProfissional(db, d.cdPessoa);
        gravaEndereco(db, d.cdPessoa, d.endereco);
        insereTelefone(db, d.cdPessoa, d.telefone);
        registraEvento(db, QStringLiteral("Cadastro de profissional"), d.cdPessoa);
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return resposta(T::Erro, QStringLiteral("Não foi possivel salvar os dados!"));
    }
    return resposta(T::Ok, QStringLiteral("Inclusão Ok!"));
}

TRespostaPessoa altera(const TDadosCadastroPessoa& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        gravaFisicaJuridica(db, d.cdPessoa, d.pessoa.Existir, comNascimento(d.fisica), d.juridica);
        alteraPessoaProfissional(db, d.cdPessoa, d.pessoa);
        gravaEndereco(db, d.cdPessoa, d.endereco);
        gravaProfissional(db, d.cdPessoa);
        registraEvento(db, QStringLiteral("Alteração de profissional"), d.cdPessoa);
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
        zv::db::Transacao t(db);
        apagaDependentes(db, cdPessoa, {});
        zv::db::executa(db, QStringLiteral("DELETE FROM Profissional WHERE cdPessoa = :CD"), {{"CD", cdPessoa}});
        apagaPessoa(db, cdPessoa);
        registraEvento(db, QStringLiteral("Exclusão de profissional."), cdPessoa);
        t.confirma();
    } catch (const std::exception&) {
        return resposta(T::Erro, QStringLiteral("Você não pode excluir este Profissional!"));
    }
    return resposta(T::Ok, QStringLiteral("Profissional excluído com sucesso!"));
}

} // namespace zv::cadastros::profissionais
