#include "filiais/GravacaoFilial.h"

#include "core/Currency.h"
#include "core/Erro.h"
#include "data/Conexoes.h"
#include "data/FuncoesArquivo.h"
#include "data/LogEventos.h"
#include "db/Consulta.h"
#include "db/Transacao.h"
#include "session/EstadoLogin.h"

#include <QList>
#include <utility>

namespace zv::cadastros::filiais {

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

void registraEvento(const QSqlDatabase& db, const QString& evento, int cdPessoa)
{
    LogEventos::registra(evento, QString::number(cdPessoa), {}, zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("1"), {}, db);
}

// Only the branch's own columns change; its registration date, situation and creation stamp stay.
void alteraPessoaFilial(const QSqlDatabase& db, int cdPessoa, const TDadosPessoa& p)
{
    zv::db::Consulta(db, QStringLiteral("UPDATE Pessoa SET nmPessoa = :NMPESSOA, dsHomePage = :DSHOMEPAGE, "
                                        "Existir = :EXISTIR, dsEmail = :DSEMAIL, dsEmailNFe = :DSEMAILNFE "
                                        "WHERE cdPessoa = :CDPESSOA"))
        .executa({{"NMPESSOA", p.nmPessoa.trimmed().left(40)},
                  {"DSHOMEPAGE", p.dsHomePage.left(60)},
                  {"EXISTIR", p.Existir},
                  {"DSEMAIL", p.dsEmail.toLower().left(60)},
                  {"DSEMAILNFE", p.dsEmailNFe.toLower().left(60)},
                  {"CDPESSOA", cdPessoa}});
}

} // namespace

QString existir(int indiceEscolhido) { return indiceEscolhido == 0 ? QStringLiteral("F") : QStringLiteral("J"); }

TRespostaPessoa verifica(const TDadosCadastroPessoa& d)
{
    if (d.ehJuridica()) {
        if (!documentoValido(d.juridica.CGC, 14))
            return resposta(T::Aviso, QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!"),
                            QStringLiteral("MskCgc"), true);
    } else if (!documentoValido(d.fisica.dsCpf, 11)) {
        return resposta(T::Aviso, QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!"),
                        QStringLiteral("MskCpf"), true);
    }
    const QList<std::pair<QString, const char*>> obrigatorios{{d.pessoa.nmPessoa, "EdtNome"}, {d.endereco.dsUf, "CbxEstado"}};
    for (const auto& [valor, campo] : obrigatorios)
        if (valor.trimmed().isEmpty())
            return resposta(T::Aviso, QStringLiteral("Você não preencheu os campos obrigatórios!"), QString::fromLatin1(campo));
    return {};
}

TRespostaPessoa inclui(TDadosCadastroPessoa& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        d.cdPessoa = novoCodigo(db);
        TDadosPessoa p = d.pessoa;
        p.nmPessoa = p.nmPessoa.trimmed();
        p.ativo = true;
        inserePessoa(db, d.cdPessoa, QStringLiteral("I"), p);
        gravaFisicaJuridica(db, d.cdPessoa, d.pessoa.Existir, d.fisica, d.juridica);
        zv::db::executa(db, QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (:CD)"), {{"CD", d.cdPessoa}});
        gravaEndereco(db, d.cdPessoa, d.endereco);
        registraEvento(db, QStringLiteral("Cadastro de filial"), d.cdPessoa);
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
        gravaFisicaJuridica(db, d.cdPessoa, d.pessoa.Existir, d.fisica, d.juridica);
        alteraPessoaFilial(db, d.cdPessoa, d.pessoa);
        gravaEndereco(db, d.cdPessoa, d.endereco);
        registraEvento(db, QStringLiteral("Alteração de filial realizada com sucesso."), d.cdPessoa);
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
            return resposta(T::Recusa, QStringLiteral("Essa filial não poderá ser excluída porque possui lançamentos feitos "
                                                      "com seu código"));
        apagaDependentes(db, cdPessoa, {});
        zv::db::executa(db, QStringLiteral("DELETE FROM Filial WHERE cdPessoa = :CD"), {{"CD", cdPessoa}});
        apagaPessoa(db, cdPessoa);
        registraEvento(db, QStringLiteral("Exclusão de filial"), cdPessoa);
        t.confirma();
    } catch (const std::exception&) {
        return resposta(T::Erro, QStringLiteral("Você não pode excluir esta filial!"));
    }
    return resposta(T::Ok, QStringLiteral("Filial excluída com sucesso!"));
}

} // namespace zv::cadastros::filiais
