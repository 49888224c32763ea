#include "people/funcionarios/GravacaoFuncionario.h"

#include "people/pessoas/RegistroPessoa.h"

#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "frame/session/EstadoLogin.h"

namespace zv::cadastros::funcionarios {

using namespace pessoas;

namespace {

TRespostaFuncionario falha(const QString& mensagem) { return {false, mensagem}; }

// A value field's text; empty reads 0.
zv::Currency valor(const QString& t)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? zv::Currency() : zv::Currency::deTexto(s);
}

double percentual(const QString& t) { return valor(t).paraDouble(); }

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The dismissal box: null while it holds nothing but its mask; otherwise the date typed.
QVariant demissao(const QString& t)
{
    const QString digitos = pessoas::digitos(t);
    if (digitos.isEmpty())
        return QVariant(QMetaType(QMetaType::QDate));
    const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw zv::Erro(QStringLiteral("Data de demissão inválida: ") + t.trimmed());
    return d;
}

QVariant inteiroOuNulo(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }

} // namespace

bool ehCargoVendedor(const QString& cargo) { return cargo.trimmed().compare(QStringLiteral("Vendedor"), Qt::CaseInsensitive) == 0; }

QString perguntaInativo()
{
    return QStringLiteral("Este funcionário está sendo definido como inativo, com isto, caso ele tenha uma senha de acesso ao "
                          "sistema cadastrada a mesma será excluída! Deseja continuar assim mesmo?");
}

int clientesDoVendedor(int cdPessoa)
{
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT COUNT(*) FROM Cliente WHERE cdPessoa_1 = :CODIGO"),
                           {{"CODIGO", cdPessoa}}).toInt();
}

QString perguntaSubstituicao(int clientes, const QString& nome)
{
    return QStringLiteral("Este funcionário está definido como vendedor em %1 clientes.\r"
                          "Deseja substituir o vendedor nos clientes relacionados à %2?\r"
                          "Clique \"Sim\" para fazer a substituição automática ou \"Não\" para fazer a substituição manual "
                          "no cadastro de clientes.")
        .arg(clientes)
        .arg(nome);
}

void removeLogins(const QSqlDatabase& db, int cdPessoa)
{
    // The login the current user works under stays, whatever employee it names.
    const QString atual = EstadoLogin().nmUsuario;
    zv::db::Consulta q(db, QStringLiteral("SELECT dsNome FROM Senha WHERE cdPessoa = :CDPESSOA "
                                          "AND zv_fold(dsNome) <> zv_fold(:USUARIO)"));
    q.executa({{"CDPESSOA", cdPessoa}, {"USUARIO", atual}});
    QStringList logins;
    while (q.proxima())
        logins << q.valor(0).toString();
    // Rights belong to the login name: a later login of the same name must not find them.
    for (const QString& login : logins)
        SenhaUsuario::exclui(db, login);
}

TRespostaFuncionario inclui(TDadosFuncionario& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        d.cdPessoa = novoCodigo(db);
        TDadosPessoa pessoa;
        pessoa.nmPessoa = d.nome;
        pessoa.Existir = QStringLiteral("F");
        pessoa.dtCadastro = d.dtCadastro;
        pessoa.ativo = true;
        pessoa.vlComissao = d.comissaoVarejo;
        inserePessoa(db, d.cdPessoa, QStringLiteral("U"), pessoa);
        zv::db::executa(db, QStringLiteral("UPDATE Pessoa SET vlComAtacado = :ATACADO WHERE cdPessoa = :CDPESSOA"),
                        {{"ATACADO", percentual(d.comissaoAtacado)}, {"CDPESSOA", d.cdPessoa}});
        TDadosFisica fisica;
        fisica.dsCpf = digitos(d.cpf);
        fisica.dsIdentidade = d.identidade;
        fisica.dtNascimento = d.nascimento.isValid() ? d.nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        fisica.dsNaturalidade = d.naturalidade;
        gravaFisicaJuridica(db, d.cdPessoa, QStringLiteral("F"), fisica, {});
        TEnderecoPessoa endereco;
        endereco.nmLogradouro = d.endereco;
        endereco.dsComplemento = d.complemento;
        endereco.dsCep = d.cep;
        endereco.dsBairro = d.bairro;
        endereco.dsCidade = d.cidade;
        endereco.dsUf = d.uf;
        gravaEndereco(db, d.cdPessoa, endereco);
        zv::db::Consulta(db, QStringLiteral(
            "INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlSalario, dtDemissao, nmMae, nmPai, dsInss, dsIss, "
            "dsCarTrab, dsEstCivil, dtAdmissao, vlDesconto, cdSetor, obs) VALUES (:CDPESSOA, :CDCARGO, :NMFUNCIONARIO, "
            ":VLSALARIO, :DTDEMISSAO, :NMMAE, :NMPAI, :DSINSS, :DSISS, :DSCARTRAB, :DSESTCIVIL, :DTADMISSAO, :VLDESCONTO, "
            ":CDSETOR, :OBS)"))
            .executa({{"CDPESSOA", d.cdPessoa},
                      {"CDCARGO", d.cdCargo},
                      {"NMFUNCIONARIO", texto(d.nome, 40)},
                      {"VLSALARIO", valor(d.salario).paraVariant()},
                      {"DTDEMISSAO", demissao(d.demissao)},
                      {"NMMAE", texto(d.mae, 35)},
                      {"NMPAI", texto(d.pai, 35)},
                      {"DSINSS", texto(d.inss, 30)},
                      {"DSISS", texto(d.iss, 30)},
                      {"DSCARTRAB", texto(d.carteiraTrabalho, 20)},
                      {"DSESTCIVIL", texto(d.estadoCivil, 10)},
                      {"DTADMISSAO", data(d.admissao)},
                      // Where the field is hidden a new employee grants no discount.
                      {"VLDESCONTO", d.comDesconto ? percentual(d.desconto) : 0.0},
                      {"CDSETOR", inteiroOuNulo(d.cdSetor)},
                      {"OBS", texto(d.obs, 100)}});
        registraEvento(db, QStringLiteral("Cadastro de funcionário "), d.cdPessoa);
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return falha(QStringLiteral("Não foi possivel salvar os dados! ") + zv::mensagemDe(e));
    }
    return {true, QStringLiteral("Inclusão Ok!")};
}

TRespostaFuncionario altera(const TDadosFuncionario& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // The customers move with the change: a failed change leaves them with their salesman.
        if (d.novoVendedor)
            zv::db::executa(db, QStringLiteral("UPDATE Cliente SET cdPessoa_1 = :COD1 WHERE cdPessoa_1 = :COD2"),
                            {{"COD1", *d.novoVendedor}, {"COD2", d.cdPessoa}});
        zv::db::Consulta(db, QStringLiteral(
            "UPDATE Pessoa SET nmPessoa = :NMPESSOA, vlComissao = :VLCOMISSAO, vlComAtacado = :VLCOMATACADO, "
            "dsAtivo = :DSATIVO, dtAlteracao = :DTALTERACAO, dsUsuario = :DSUSUARIO WHERE cdPessoa = :CDPESSOA"))
            .executa({{"NMPESSOA", texto(d.nome, 40)},
                      {"VLCOMISSAO", percentual(d.comissaoVarejo)},
                      {"VLCOMATACADO", percentual(d.comissaoAtacado)},
                      {"DSATIVO", d.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                      {"DTALTERACAO", zv::db::Relogio::agoraServidor(db).date()},
                      {"DSUSUARIO", usuarioAlteracao()},
                      {"CDPESSOA", d.cdPessoa}});
        // The natural-person and address rows are written in place (created when missing); the
        // columns this screen does not show keep their values.
        zv::db::Consulta(db, QStringLiteral(
            "INSERT INTO P_Fisica (cdPessoa, dtNascimento, dsNaturalidade, dsCpf, dsIdentidade) "
            "VALUES (:CDPESSOA, :DTNASCIMENTO, :DSNATURALIDADE, :DSCPF, :DSIDENTIDADE) "
            "ON CONFLICT (cdPessoa) DO UPDATE SET dtNascimento = excluded.dtNascimento, "
            "dsNaturalidade = excluded.dsNaturalidade, dsCpf = excluded.dsCpf, dsIdentidade = excluded.dsIdentidade"))
            .executa({{"CDPESSOA", d.cdPessoa},
                      {"DTNASCIMENTO", data(d.nascimento)},
                      {"DSNATURALIDADE", texto(d.naturalidade, 35)},
                      {"DSCPF", texto(digitos(d.cpf), 11)},
                      {"DSIDENTIDADE", texto(d.identidade, 20)}});
        zv::db::Consulta(db, QStringLiteral(
            "INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsComplemento, dsCep, dsBairro, dsUf, dsCidade) "
            "VALUES (:CDPESSOA, :CDENDERECO, :NMLOGRADOURO, :DSCOMPLEMENTO, :DSCEP, :DSBAIRRO, :DSUF, :DSCIDADE) "
            "ON CONFLICT (cdPessoa) DO UPDATE SET nmLogradouro = excluded.nmLogradouro, "
            "dsComplemento = excluded.dsComplemento, dsCep = excluded.dsCep, dsBairro = excluded.dsBairro, "
            "dsUf = excluded.dsUf, dsCidade = excluded.dsCidade"))
            .executa({{"CDPESSOA", d.cdPessoa},
                      {"CDENDERECO", d.cdPessoa},
                      {"NMLOGRADOURO", texto(d.endereco, 40)},
                      {"DSCOMPLEMENTO", texto(d.complemento, 20)},
                      {"DSCEP", texto(digitos(d.cep), 8)},
                      {"DSBAIRRO", texto(d.bairro, 30)},
                      {"DSUF", texto(d.uf, 2)},
                      {"DSCIDADE", texto(d.cidade, 40)}});
        // The maximum discount where its field is shown, the sector when one is chosen; otherwise
        // the stored values stay.
        QString sql = QStringLiteral(
            "UPDATE Funcionario SET cdCargo = :CDCARGO, nmFuncionario = :NMFUNCIONARIO, nmMae = :NMMAE, nmPai = :NMPAI, "
            "dsInss = :DSINSS, dsIss = :DSISS, dtDemissao = :DTDEMISSAO, vlSalario = :VLSALARIO, dsCarTrab = :DSCARTRAB, "
            "dsEstCivil = :DSESTCIVIL, dtAdmissao = :DTADMISSAO, obs = :OBS");
        if (d.comDesconto)
            sql += QStringLiteral(", vlDesconto = :VLDESCONTO");
        if (d.cdSetor)
            sql += QStringLiteral(", cdSetor = :CDSETOR");
        sql += QStringLiteral(" WHERE cdPessoa = :CDPESSOA");
        zv::db::Consulta f(db, sql);
        if (d.comDesconto)
            f.param(QStringLiteral("VLDESCONTO"), percentual(d.desconto));
        if (d.cdSetor)
            f.param(QStringLiteral("CDSETOR"), *d.cdSetor);
        f.executa({{"CDCARGO", d.cdCargo},
                   {"NMFUNCIONARIO", texto(d.nome, 40)},
                   {"NMMAE", texto(d.mae, 35)},
                   {"NMPAI", texto(d.pai, 35)},
                   {"DSINSS", texto(d.inss, 30)},
                   {"DSISS", texto(d.iss, 30)},
                   {"DTDEMISSAO", demissao(d.demissao)},
                   {"VLSALARIO", valor(d.salario).paraVariant()},
                   {"DSCARTRAB", texto(d.carteiraTrabalho, 20)},
                   {"DSESTCIVIL", texto(d.estadoCivil, 10)},
                   {"DTADMISSAO", data(d.admissao)},
                   {"OBS", texto(d.obs, 100)},
                   {"CDPESSOA", d.cdPessoa}});
        if (!d.ativo)
            removeLogins(db, d.cdPessoa);
        registraEvento(db, QStringLiteral("Alteração de funcionário"), d.cdPessoa);
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return falha(QStringLiteral("Não foi possivel alterar os dados! ") + zv::mensagemDe(e));
    }
    return {true, QStringLiteral("Alteração Ok!")};
}

TRespostaFuncionario exclui(int cdPessoa)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        if (somenteInativa()) {
            inativa(db, cdPessoa);
        } else {
            apagaDependentes(db, cdPessoa, QStringLiteral("F"));
            zv::db::executa(db, QStringLiteral("DELETE FROM Funcionario WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
            apagaPessoa(db, cdPessoa);
        }
        // Neither a deleted nor a deactivated employee keeps a way into the system.
        removeLogins(db, cdPessoa);
        registraEvento(db, QStringLiteral("Exclusão de funcionário"), cdPessoa);
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoExcluir), zv::detalheDe(e));
        return falha(QStringLiteral("Você não pode excluir este funcionário!"));
    }
    return {true, QStringLiteral("Funcionário excluído com sucesso!")};
}

} // namespace zv::cadastros::funcionarios
