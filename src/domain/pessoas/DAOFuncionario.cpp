#include "domain/pessoas/DAOFuncionario.h"

#include "domain/comum/Dominio.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesTexto.h"

#include <utility>

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

const QString Ativo = QStringLiteral("S");
// Posts in folded form, compared with zv_fold(nmCargo): any case, with or without accents.
const QString Motoboy = QStringLiteral("motoboy");
const QString Garcom = QStringLiteral("garcom");

// The user's rights, by his login name: row by row, and within a row in the order include "N",
// change "A", delete "E", settle "B", view "V", print "I"; a column grants its mode when it holds
// "X". Entries are not merged.
void lePermissoes(TFuncionario& f)
{
    if (f.usuario().isEmpty())
        return;
    // Positions in SenhaUsuario::LinhaPermissao: nrTag, dsIncluir, dsAlterar, dsExcluir,
    // dsVisualizar, dsImprimir, dsBaixa.
    static constexpr std::pair<int, char> Modos[] = {{1, 'N'}, {2, 'A'}, {3, 'E'}, {6, 'B'}, {4, 'V'}, {5, 'I'}};
    SenhaUsuario::lePermissoes(conexao(), f.usuario(), [&f](const SenhaUsuario::LinhaPermissao& linha) {
        const int tag = linha[0].toInt();
        for (const auto& [coluna, letra] : Modos)
            if (linha[coluna] == QLatin1String("X"))
                f.permissoes.append(TPermissao(tag, QLatin1Char(letra)));
        return true;
    });
}

// The employee from a row holding nmFuncionario and vlDesconto.
TFuncionario funcionarioDaLinha(const Consulta& q, int codigo, const QString& usuario, const QString& senha)
{
    TFuncionario f;
    f.setcodigo(codigo);
    f.setnome(texto(q.valor(QStringLiteral("nmFuncionario"))));
    f.setusuario(usuario);
    f.setsenha(senha);
    f.setdescontoMaximo(zv::Currency::deDouble(q.valor(QStringLiteral("vlDesconto")).toDouble()));
    lePermissoes(f);
    return f;
}

[[noreturn]] void incorretos()
{
    throw zv::Erro(QStringLiteral("Usuário ou senha incorretos!"));
}

// The login of a typed user name and password: the user row whose stored password the typed one
// matches. The password goes to no statement; a refusal is logged without it.
SenhaUsuario::Usuario confereLogin(const QString& usuario, const QString& senha)
{
    if (senha.trimmed().isEmpty())
        throw zv::Erro(QStringLiteral("Digite a senha!"));
    if (usuario.trimmed().isEmpty())
        throw zv::Erro(QStringLiteral("Informe o usuário!"));
    const QSqlDatabase db = conexao();
    const SenhaUsuario::Usuario u = SenhaUsuario::le(db, usuario);
    if (!u.existe || !SenhaUsuario::confere(senha, u.dsSenha)) {
        SenhaUsuario::registraRecusa(db, u, QStringLiteral("liberação"));
        incorretos();
    }
    return u;
}

} // namespace

std::optional<TFuncionario> TDAOFuncionario::getFuncionario(int codigoFuncionario)
{
    Consulta q(conexao(), QStringLiteral("SELECT F.nmFuncionario, S.dsSenha, S.dsNome, F.vlDesconto FROM Funcionario F "
                                         "INNER JOIN Pessoa P ON F.cdPessoa = P.cdPessoa "
                                         "LEFT JOIN Senha S ON F.cdPessoa = S.cdPessoa "
                                         "WHERE F.cdPessoa = :codigoFuncionario AND P.dsAtivo = :ativo "
                                         "ORDER BY zv_ordem(S.dsNome), S.cdPessoa NULLS FIRST"));
    q.executa({{"codigoFuncionario", codigoFuncionario}, {"ativo", Ativo}});
    if (!q.proxima())
        return std::nullopt;
    return funcionarioDaLinha(q, codigoFuncionario, texto(q.valor(QStringLiteral("dsNome"))),
                              texto(q.valor(QStringLiteral("dsSenha"))));
}

TFuncionario TDAOFuncionario::getFuncionario(const QString& usuario, const QString& senha_)
{
    const SenhaUsuario::Usuario u = confereLogin(usuario, senha_);
    // Only an active employee is released.
    Consulta q(conexao(), QStringLiteral("SELECT F.nmFuncionario, F.vlDesconto FROM Funcionario F "
                                         "INNER JOIN Pessoa P ON F.cdPessoa = P.cdPessoa "
                                         "WHERE F.cdPessoa = :cdPessoa AND P.dsAtivo = :ativo"));
    q.executa({{"cdPessoa", u.cdPessoa}, {"ativo", Ativo}});
    if (!q.proxima()) {
        SenhaUsuario::registraRecusa(conexao(), u, QStringLiteral("liberação"));
        incorretos();
    }
    return funcionarioDaLinha(q, u.cdPessoa, u.dsNome, u.dsSenha);
}

int TDAOFuncionario::getCodigoFuncionario(const QString& usuario, const QString& senha_)
{
    const SenhaUsuario::Usuario u = confereLogin(usuario, senha_);
    // A login whose person was made inactive releases nothing; the built-in administrator, who
    // has no person row, still does.
    const QVariant ativo = zv::db::escalar(conexao(), QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = :cdPessoa"),
                                           {{"cdPessoa", u.cdPessoa}});
    if (ativo.isValid() && texto(ativo) != Ativo) {
        SenhaUsuario::registraRecusa(conexao(), u, QStringLiteral("liberação"));
        incorretos();
    }
    return u.cdPessoa;
}

QList<TFuncionario> TDAOFuncionario::getFuncionarios(bool exibirGarcom, bool exibirMotoboy)
{
    QString sql = QStringLiteral("SELECT F.cdPessoa FROM Funcionario F INNER JOIN Pessoa P ON F.cdPessoa = P.cdPessoa "
                                 "INNER JOIN Cargo G ON F.cdCargo = G.cdCargo WHERE P.dsAtivo = :ativo");
    if (!exibirMotoboy)
        sql += QStringLiteral(" AND zv_fold(G.nmCargo) <> :motoboy");
    if (exibirGarcom)
        sql += QStringLiteral(" AND zv_fold(G.nmCargo) = :garcom");
    sql += QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    Consulta q(conexao(), sql);
    q.param(QStringLiteral("ativo"), Ativo);
    if (!exibirMotoboy)
        q.param(QStringLiteral("motoboy"), Motoboy);
    if (exibirGarcom)
        q.param(QStringLiteral("garcom"), Garcom);
    q.executa();
    QList<TFuncionario> lista;
    while (q.proxima())
        if (auto f = getFuncionario(q.valor(0).toInt()))
            lista.append(std::move(*f));
    return lista;
}

QList<TFuncionario> TDAOFuncionario::getMotoboys()
{
    Consulta q(conexao(), QStringLiteral("SELECT F.cdPessoa, F.nmFuncionario FROM Funcionario F "
                                         "INNER JOIN Cargo G ON F.cdCargo = G.cdCargo WHERE zv_fold(G.nmCargo) = :motoboy "
                                         "ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa"));
    q.executa({{"motoboy", Motoboy}});
    QList<TFuncionario> lista;
    // An inactive courier reads as none and is left out.
    while (q.proxima())
        if (auto f = getFuncionario(q.valor(0).toInt()))
            lista.append(std::move(*f));
    return lista;
}

double TDAOFuncionario::getComissao(int codigoFuncionario)
{
    return zv::db::escalar(conexao(),
                           QStringLiteral("SELECT COALESCE(W.vlComissao, 0) AS COMISSAO FROM Pessoa W WHERE W.cdPessoa = :VENDEDOR"),
                           {{"VENDEDOR", codigoFuncionario}})
        .toDouble();
}
