/*
 * Adds, changes and deletes banks and bank accounts, and turns rows of their lists into the
 * records those operations work with. Each write opens a transaction, makes its checks and
 * changes, logs an event and confirms last, so leaving early by a throw or a return confirms
 * nothing. An account reaches beyond its own table: it shares its code with a person, and cheques
 * and movements carry its number, so those are written in the same transaction. Refusals travel as
 * zv::Erro, outdated copies as CopiaVencida, and rows still referred to as Exclusao::EmUso.
 */
#include "cash/bancos/CadastroBancos.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/pessoas/DadosPessoa.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/LarguraColuna.h"
#include "platform/db/Referencias.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "sales/pagamento/cheque/LojaCheque.h"

namespace zv::caixa {

namespace {

// Logs on the caller's connection, inside its open transaction, so the entry is kept or dropped
// together with the change it describes.
void evento(const QSqlDatabase& db, const QString& texto, const QString& lancamento)
{
    LogEventos::registra(texto, lancamento, {}, {}, EstadoLogin().codigoUsuario(), QStringLiteral("1"), {}, db);
}

// Refuses a number that an account other than `cdConta` holds.
void confereNumero(const QSqlDatabase& db, const QString& nrConta, int cdConta)
{
    // A new account passes 0, so a number held by any other code is refused. An account being
    // changed passes its own code: account 12 keeping its number finds itself as the holder and
    // goes through.
    const auto dono = TDAOConta::contaDoNumero(db, nrConta);
    if (dono && *dono != cdConta)
        throw zv::Erro(avisoNumeroEmUso(nrConta.trimmed()));
}

// Every text of the account within its column, named by the caption the clerk reads: refused, never cut.
void confereTextos(const DadosConta& d)
{
    // `valor` is a reference to a field of `d` or to `numero`, both of which live until the loop
    // ends.
    struct Texto {
        const QString& valor;
        const char* coluna;
        const char* rotulo;
    };
    // The number is measured without its outer spaces, so padding around it does not count against
    // the column; the other texts are measured as they come.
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
    // The code is looked up inside the transaction and before the insert, so a duplicate gets the
    // clerk's message and leaves neither a bank nor a log entry.
    zv::db::Transacao t(db);
    if (TDAOBanco::bancoCadastrado(db, dados.cdBanco))
        throw zv::Erro(avisoBancoCadastrado());
    TDAOBanco::insere(db, dados);
    evento(db, QStringLiteral("Cadastro de banco"), QString::number(dados.cdBanco));
    t.confirma();
}

DadosBanco bancoDaLista(const QSqlRecord& r)
{
    // Two columns go by other names in the list: Numero is the bank's code and Banco its name.
    // QSqlRecord gives an empty value for a name it lacks, so a misspelt or missing column shows
    // up as empty text or 0 and not as an error.
    const auto txt = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
    const auto num = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toInt(); };
    DadosBanco b;
    b.cdBanco = num("Numero");
    b.nmBanco = txt("Banco");
    b.LocalPgt = txt("LocalPgt");
    b.Aceite = txt("Aceite");
    b.Carteira = txt("Carteira");
    b.nmCliente = txt("nmCliente");
    b.Instrucoes = txt("Instrucoes");
    b.ContaCorrente = txt("ContaCorrente");
    b.AgenciaCedente = txt("AgenciaCedente");
    b.Especie = txt("Especie");
    b.cdAgencia = txt("cdAgencia");
    b.cdMoeda = txt("cdMoeda");
    // Read as 64 bits, since a number beyond 2147483647 would not fit the int the helper returns.
    b.NossoNumero = r.value(QStringLiteral("NossoNumero")).toLongLong();
    b.cdCodigoBanco = txt("cdCodigoBanco");
    b.sequencialRemessa = num("sequencialRemessa");
    b.tpBoleto = txt("tpBoleto");
    b.dsLayoutRemessa = txt("dsLayoutRemessa");
    b.vlJuros = r.value(QStringLiteral("vlJuros")).toDouble();
    b.vlMulta = r.value(QStringLiteral("vlMulta")).toDouble();
    b.CPFCNPJCedente = txt("CPFCNPJCedente");
    b.dsModalidade = txt("dsModalidade");
    b.caminhoRemessaBanco = txt("caminhoRemessaBanco");
    // Flags come as numbers: any value but zero is true, and a null reads as 0 and so as false.
    b.ativo = num("ativo") != 0;
    b.semRegistro = num("semRegistro") != 0;
    b.emiteProtesto = num("emiteProtesto") != 0;
    b.tipoNomeClienteBoleto = num("tipoNomeClienteBoleto");
    b.GeraRemessa = num("GeraRemessa") != 0;
    b.diasBaixa = num("diasBaixa");
    b.Edi7 = txt("Edi7");
    b.dsTipoCedente = txt("dsTipoCedente");
    b.nrLayoutBoleto = num("nrLayoutBoleto");
    b.dsTipoCobranca = txt("dsTipoCobranca");
    b.dsContaRemessa = txt("dsContaRemessa");
    b.dsDigitoAgencia = txt("dsDigitoAgencia");
    return b;
}

QString nomeDoBanco(int codigo, const QString& nome)
{
    // The code is padded with zeros to three digits, so bank 1 reads "o banco 001 - ..." in the
    // messages.
    return QStringLiteral("o banco %1 - %2").arg(codigo, 3, 10, QLatin1Char('0')).arg(nome.trimmed());
}

void alteraBanco(const QSqlDatabase& db, const CopiaBanco& carregado, const DadosBanco& novo)
{
    // The event is written before the change, but both wait for confirma(): if alteraCopia throws
    // over an outdated copy, the event is not confirmed either. The message names the bank as it
    // was loaded, not as it was retyped.
    zv::db::Transacao t(db);
    evento(db, QStringLiteral("Alteração de banco"), QString::number(novo.cdBanco));
    TDAOBanco::alteraCopia(db, carregado.lido, carregado.mostrado, novo,
                           nomeDoBanco(carregado.lido.cdBanco, carregado.lido.nmBanco));
    t.confirma();
}

Exclusao excluiBanco(const QSqlDatabase& db, int codigo, const QString& contaCorrente, const QString& nome)
{
    // A bank row is identified by its code together with its current account. Finding no such row
    // means it is already gone and raises CopiaVencida, while a row still in use is an ordinary
    // result that the caller has to check.
    zv::db::Transacao t(db);
    // Another row of the same bank keeps its number named for the accounts, cheques and slips.
    try {
        if (!TDAOBanco::exclui(db, codigo, contaCorrente))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nomeDoBanco(codigo, nome));
    } catch (const zv::db::RegistroEmUso&) {
        return Exclusao::EmUso;
    }
    // The log key is limited to 12 characters: code 341 with account 123456-7 is stored as "341 -
    // 123456".
    evento(db, QStringLiteral("Exclusão de banco"), (QString::number(codigo) + QStringLiteral(" - ") + contaCorrente).left(12));
    t.confirma();
    return Exclusao::Excluido;
}

int incluiConta(const QSqlDatabase& db, DadosConta dados, const QString& nomeBanco)
{
    // The lengths are checked before the transaction opens, so a text that is too long is refused
    // without touching the database.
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
    // Person and account share one code, drawn from the person sequence. `dados` is a copy, so the
    // code reaches the caller only through the return value.
    dados.cdConta = TDAOPessoa::novoCodigo(db);
    TDAOPessoa::inserePessoa(db, dados.cdConta, nova);
    TDAOConta::insere(db, dados);
    evento(db, QStringLiteral("Cadastro de conta bancária"), dados.nrConta.trimmed());
    t.confirma();
    return dados.cdConta;
}

DadosConta contaDaLista(const QSqlRecord& r)
{
    // Several list columns differ from the fields they fill: Numero is the bank's code while Conta
    // is the account number, and Estado and Endereco fill dsUF and nmLogradouro. The account
    // number is the one text trimmed here.
    const auto txt = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
    DadosConta c;
    c.cdConta = r.value(QStringLiteral("cdConta")).toInt();
    c.cdBanco = r.value(QStringLiteral("Numero")).toInt();
    c.nrConta = txt("Conta").trimmed();
    c.nrAgencia = txt("Agencia");
    c.dsTipo = txt("Tipo");
    c.ativo = r.value(QStringLiteral("Ativo")).toInt() != 0;
    c.nmConta = txt("nmConta");
    c.dsContaCredito = txt("ContaDeCredito");
    c.nmLogradouro = txt("Endereco");
    c.nrNumero = txt("nrNumero");
    c.dsComplemento = txt("dsComplemento");
    c.dsCEP = txt("dsCEP");
    c.dsBairro = txt("dsBairro");
    c.dsUF = txt("Estado");
    c.dsCidade = txt("Cidade");
    c.cdMunicipio = txt("cdMunicipio");
    c.dsEmail = txt("dsEmail");
    c.dsTelefone = txt("dsTelefone");
    c.CNPJ = txt("CNPJ");
    return c;
}

QString nomeDaConta(const QString& nrConta, const QString& nmConta)
{
    // The two-text form of arg() fills both places in one pass, so a percent sign inside the
    // number is not taken for a placeholder.
    const QString nome = nmConta.trimmed();
    return nome.isEmpty() ? QStringLiteral("a conta %1").arg(nrConta.trimmed())
                          : QStringLiteral("a conta %1 - %2").arg(nrConta.trimmed(), nome);
}

void alteraConta(const QSqlDatabase& db, const CopiaConta& carregada, const DadosConta& dados, const QString& nomeBanco)
{
    confereTextos(dados);
    zv::db::Transacao t(db);
    // The row to change comes from the loaded copy; a code in `dados` is not consulted.
    const int cdConta = carregada.lido.cdConta;
    const QString registro = nomeDaConta(carregada.lido.nrConta, carregada.lido.nmConta);
    // The account held until the commit; its cheques and movements follow it from what it holds now.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Conta"), {{QStringLiteral("cdConta"), cdConta}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    // Read after the lock, so it is the state that cheques and movements currently point to, even
    // if the clerk's copy is older.
    const auto antes = TDAOConta::conta(db, cdConta);
    confereNumero(db, dados.nrConta, cdConta);
    TDAOConta::alteraCopia(db, carregada.lido, carregada.mostrado, dados, registro);
    // Read again because the dependants must follow what the row holds after alteraCopia, which
    // need not equal `dados` in each field.
    const auto depois = TDAOConta::conta(db, cdConta);
    // Cheques are matched by the old bank, number and branch together, and receive the new number
    // and branch. Movements go by the number alone, so they are touched just when it changed.
    zv::vendas::TDAOCheque::moveConta(db, antes->cdBanco, antes->nrConta, antes->nrAgencia, depois->nrConta, depois->nrAgencia);
    if (antes->nrConta != depois->nrConta)
        TDAOMovConta::renumeraConta(db, antes->nrConta, depois->nrConta);
    // The person takes the name of the chosen bank when the account is under it (another station may
    // have moved it to another bank meanwhile); the person with code 1 (the store itself) never does.
    if (cdConta > 1 && depois->cdBanco == dados.cdBanco)
        TDAOPessoa::grava(db, TDAOPessoa::Escrita::NomeConvenio,
                          {{QStringLiteral("nmPessoa"), nomeBanco.left(40)},
                           {QStringLiteral("DATA"), zv::db::Relogio::agoraServidor(db).date()},
                           {QStringLiteral("cdPessoa"), cdConta}});
    evento(db, QStringLiteral("Alteração de conta bancária"), depois->nrConta);
    t.confirma();
}

// Each entry reads "code | name", the form codigoDaEscolha takes apart. The second SELECT yields
// one safe row per bank, and UNION folds them into a single one.
QStringList bancosParaContas(const QSqlDatabase& db)
{
    // The safe is offered alongside the registered banks (as soon as one exists).
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM (SELECT cdBanco, nmBanco FROM Banco UNION SELECT 200, 'COFRE' FROM Banco) X "
                                          "ORDER BY zv_ordem(X.nmBanco), X.cdBanco"));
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
    // Takes what stands before the first bar: "341 | BANCO" gives 341, while an empty choice or
    // one without a leading number gives -1.
    bool ok = false;
    const int codigo = escolha.section(QLatin1Char('|'), 0, 0).trimmed().toInt(&ok);
    return ok ? codigo : -1;
}

Exclusao excluiConta(const QSqlDatabase& db, int cdConta, const QString& registro, const std::optional<DadosConta>& mostrada)
{
    zv::db::Transacao t(db);
    // Read before the delete because the log entry at the end still needs the account number.
    const auto conta = TDAOConta::conta(db, cdConta);
    if (!conta || !zv::db::leLinhaTravada(db, QStringLiteral("Conta"), {{QStringLiteral("cdConta"), cdConta}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    // With a shown copy, the delete also requires that bank, number, name and active flag are
    // still what the clerk saw. A change to another field, such as the address, does not stop it,
    // and without a copy this comparison is skipped.
    if (mostrada) {
        const zv::db::Colunas lidas = TDAOConta::colunas(*mostrada);
        zv::db::Colunas mostradas;
        for (const char* c : {"cdBanco", "nrConta", "nmConta", "ativo"})
            mostradas.insert(QLatin1String(c), lidas.value(QLatin1String(c)));
        zv::db::exigeCopiaParaExcluir(db, QStringLiteral("Conta"), {{QStringLiteral("cdConta"), cdConta}}, mostradas, registro);
    }
    // An account still referred to is reported as a result and not as an error; returning here
    // skips confirma(), so nothing is logged.
    try {
        TDAOConta::exclui(db, cdConta);
    } catch (const zv::db::RegistroEmUso&) {
        return Exclusao::EmUso;
    }
    evento(db, QStringLiteral("Exclusão de conta bancária"), conta->nrConta);
    t.confirma();
    return Exclusao::Excluido;
}

} // namespace zv::caixa
