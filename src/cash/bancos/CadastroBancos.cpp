#include "cash/bancos/CadastroBancos.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/pessoas/DadosPessoa.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/LarguraColuna.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "sales/pagamento/cheque/LojaCheque.h"

namespace zv::caixa {

namespace {

void evento(const QSqlDatabase& db, const QString& texto, const QString& lancamento)
{
    LogEventos::registra(texto, lancamento, {}, {}, EstadoLogin().codigoUsuario(), QStringLiteral("1"), {}, db);
}

// Refuses a number that an account other than `cdConta` holds.
void confereNumero(const QSqlDatabase& db, const QString& nrConta, int cdConta)
{
    const auto dono = TDAOConta::contaDoNumero(db, nrConta);
    if (dono && *dono != cdConta)
        throw zv::Erro(avisoNumeroEmUso(nrConta.trimmed()));
}

// Every text of the account within its column, named by the caption the clerk reads: refused, never cut.
void confereTextos(const DadosConta& d)
{
    struct Texto {
        const QString& valor;
        const char* coluna;
        const char* rotulo;
    };
    const QString numero = d.nrConta.trimmed();
    const Texto textos[] = {
        {numero, "nrConta", "Conta"},
        {d.dsTipo, "dsTipo", "Tipo"},
        {d.nmConta, "nmConta", "Nome ou descrição da agencia"},
        {d.dsContaCredito, "dsContaCredito", "Conta de Crédito"},
        {d.nmLogradouro, "nmLogradouro", "Endereço"},
        {d.nrNumero, "nrNumero", "Nº"},
        {d.dsComplemento, "dsComplemento", "Complemento do Endereço"},
        {d.dsCEP, "dsCEP", "CEP"},
        {d.dsBairro, "dsBairro", "Bairro"},
        {d.dsUF, "dsUF", "Estado"},
        {d.dsCidade, "dsCidade", "Cidade"},
        {d.cdMunicipio, "cdMunicipio", "Código do município"},
        {d.dsEmail, "dsEmail", "Email"},
        {d.dsTelefone, "dsTelefone", "Telefone"},
        {d.CNPJ, "CNPJ", "CNPJ"},
    };
    for (const Texto& t : textos)
        zv::exigeTexto(t.valor, QString::fromUtf8(t.rotulo), zv::db::larguraDe(QStringLiteral("Conta"), QString::fromLatin1(t.coluna)));
}

} // namespace

QString avisoBancoCadastrado() { return QStringLiteral("Já existe um banco com esse código cadastrado no sistema."); }

QString avisoNumeroEmUso(const QString& nrConta)
{
    return QStringLiteral("O número de conta %1 já pertence a outra conta cadastrada.").arg(nrConta);
}

void incluiBanco(const QSqlDatabase& db, const DadosBanco& dados)
{
    zv::db::Transacao t(db);
    if (TDAOBanco::bancoCadastrado(db, dados.cdBanco))
        throw zv::Erro(avisoBancoCadastrado());
    TDAOBanco::insere(db, dados);
    evento(db, QStringLiteral("Cadastro de banco"), QString::number(dados.cdBanco));
    t.confirma();
}

void alteraBanco(const QSqlDatabase& db, const DadosBanco& dados, const QString& contaOriginal)
{
    zv::db::Transacao t(db);
    evento(db, QStringLiteral("Alteração de banco"), QString::number(dados.cdBanco));
    TDAOBanco::altera(db, dados, contaOriginal);
    t.confirma();
}

Exclusao excluiBanco(const QSqlDatabase& db, int codigo, const QString& contaCorrente)
{
    zv::db::Transacao t(db);
    // Another row of the same bank keeps its name for the accounts and cheques.
    if (TDAOBanco::contasDoBanco(db, codigo) <= 1
        && (TDAOConta::bancoTemContas(db, codigo) || zv::vendas::TDAOCheque::existeCheque(db, codigo)))
        return Exclusao::EmUso;
    TDAOBanco::exclui(db, codigo, contaCorrente);
    evento(db, QStringLiteral("Exclusão de banco"), (QString::number(codigo) + QStringLiteral(" - ") + contaCorrente).left(12));
    t.confirma();
    return Exclusao::Excluido;
}

int incluiConta(const QSqlDatabase& db, DadosConta dados, const QString& nomeBanco)
{
    confereTextos(dados);
    zv::db::Transacao t(db);
    confereNumero(db, dados.nrConta, 0);
    // Every account is also a person: a legal one of role "9" named after the bank.
    zv::dominio::TNovaPessoa nova;
    nova.ser = QStringLiteral("9");
    nova.pessoa.nmPessoa = nomeBanco.left(40);
    nova.pessoa.Existir = QStringLiteral("J");
    nova.pessoa.ativo = true;
    nova.cortaLarguras = false;
    nova.cadastroDoServidor = true;
    nova.alteracaoDoServidor = true;
    nova.comEndereco = false;
    nova.vlComissao = 0.0;
    nova.dsIndIEDest = 1;
    nova.dsUsuario = QStringLiteral("3");
    dados.cdConta = TDAOPessoa::novoCodigo(db);
    TDAOPessoa::inserePessoa(db, dados.cdConta, nova);
    TDAOConta::insere(db, dados);
    evento(db, QStringLiteral("Cadastro de conta bancária"), dados.nrConta.trimmed());
    t.confirma();
    return dados.cdConta;
}

void alteraConta(const QSqlDatabase& db, const DadosConta& dados, const QString& nomeBanco)
{
    confereTextos(dados);
    zv::db::Transacao t(db);
    const auto antes = TDAOConta::conta(db, dados.cdConta);
    if (!antes)
        throw zv::Erro(QStringLiteral("A conta não está mais cadastrada."));
    confereNumero(db, dados.nrConta, dados.cdConta);
    TDAOConta::altera(db, dados);
    zv::vendas::TDAOCheque::moveConta(db, antes->cdBanco, antes->nrConta, antes->nrAgencia, dados.nrConta, dados.nrAgencia);
    if (antes->nrConta != dados.nrConta.trimmed())
        TDAOMovConta::renumeraConta(db, antes->nrConta, dados.nrConta);
    // The person with code 1 (the store itself) never takes a bank's name.
    if (dados.cdConta > 1)
        TDAOPessoa::grava(db, TDAOPessoa::Escrita::NomeConvenio,
                          {{QStringLiteral("nmPessoa"), nomeBanco.left(40)},
                           {QStringLiteral("DATA"), zv::db::Relogio::agoraServidor(db).date()},
                           {QStringLiteral("cdPessoa"), dados.cdConta}});
    evento(db, QStringLiteral("Alteração de conta bancária"), dados.nrConta.trimmed());
    t.confirma();
}

QStringList bancosParaContas(const QSqlDatabase& db)
{
    // The safe is offered alongside the registered banks (as soon as one exists).
    zv::db::Consulta q(db, QStringLiteral("SELECT cdBanco, nmBanco FROM Banco UNION SELECT 200, 'COFRE' FROM Banco ORDER BY 2, 1"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString() + QStringLiteral(" | ") + q.valor(1).toString();
    return r;
}

QList<int> bancosComContas(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT cdBanco FROM Conta"));
    q.executa();
    QList<int> r;
    while (q.proxima())
        r << q.valor(0).toInt();
    return r;
}

int codigoDaEscolha(const QString& escolha)
{
    bool ok = false;
    const int codigo = escolha.section(QLatin1Char('|'), 0, 0).trimmed().toInt(&ok);
    return ok ? codigo : -1;
}

Exclusao excluiConta(const QSqlDatabase& db, int cdConta)
{
    zv::db::Transacao t(db);
    const auto conta = TDAOConta::conta(db, cdConta);
    if (!conta)
        return Exclusao::Excluido;
    if (TDAOMovConta::contaTemMovimento(db, conta->nrConta) || zv::vendas::TDAOCheque::existeCheque(db, conta->cdBanco, conta->nrConta))
        return Exclusao::EmUso;
    TDAOConta::exclui(db, cdConta);
    evento(db, QStringLiteral("Exclusão de conta bancária"), conta->nrConta);
    t.confirma();
    return Exclusao::Excluido;
}

} // namespace zv::caixa
