/*
 * Saves, changes and deletes an employee, and supplies the choices and questions the screen needs
 * around those steps. An employee is spread over a person, a natural-person part, an address and a
 * Funcionario row, so each operation writes them inside one transaction and confirms it last.
 * Failures inside it are logged and come back as an error answer, except that a change or deletion
 * lets CopiaVencida through to the caller. Deactivating or deleting also removes the employee's
 * logins, and a change can hand a salesman's customers to another.
 */
#include "people/funcionarios/GravacaoFuncionario.h"

#include "people/pessoas/RegistroPessoa.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "frame/session/EstadoLogin.h"

namespace zv::cadastros::funcionarios {

using namespace pessoas;
using zv::dominio::TNovaPessoa;

namespace {

// A percentage field's text; empty reads 0.
double percentualFuncionario(const QString& t) { return valorDoCampo(t).paraDouble(); }

// An invalid date becomes a null that still carries the date type, so the column is cleared rather
// than given a made-up day.
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The dismissal box: null while it holds nothing but its mask; otherwise the date typed.
QVariant demissao(const QString& t)
{
    // The namespace is needed: inside its own initialiser the plain name would already mean this
    // variable. A box holding only slashes and blanks yields no digits and is stored as null.
    const QString digitos = pessoas::digitos(t);
    if (digitos.isEmpty())
        return QVariant(QMetaType(QMetaType::QDate));
    // A half-typed or impossible date, such as 31/02/2024, is refused instead of being stored as
    // null. The exception is raised while the values are gathered inside the caller's transaction,
    // so the whole save ends as an error answer.
    const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw zv::Erro(QStringLiteral("Data de demissão inválida: ") + t.trimmed());
    return d;
}

// No choice becomes a null of integer type, not 0, which would look like a sector code.
QVariant inteiroOuNuloFuncionario(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }

// The birth date travels as text, unlike the admission date. Text that does not fit the format
// gives an invalid date, which data() turns into null.
QDate nascimentoFuncionario(const TDadosFuncionario& d) { return QDate::fromString(d.fisica.dtNascimento, QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Ties widgets to the data they show and collect. The first value must equal the object name given
// when the field was created. For the Lista rows the third is spelled as the caption in the list's
// column table, down to the unaccented "Funcionario", so a caption renamed there has to be
// followed here.
TFicha ficha()
{
    using O = OrigemCampo;
    return {{"EdtNome", O::Lista, "Funcionario", campo::nome, Apara},
            {"EdtEndereco", O::Lista, "Endereço", campo::logradouro},
            {"EdtComplemento", O::Lista, "Complemento", campo::complemento},
            {"MskCep", O::Lista, "CEP", campo::cep, Digitos},
            {"EdtCidade", O::Lista, "Cidade", campo::cidade},
            {"EdtBairro", O::Lista, "Bairro", campo::bairro},
            {"MskCpf", O::Fisica, nullptr, campo::cpf, Documento},
            {"EdtIdentidade", O::Fisica, nullptr, campo::identidade},
            {"EdtNaturalidade", O::Fisica, nullptr, campo::naturalidade}};
}

namespace {

// The rows' first column as names, the second as codes.
QList<TItemFuncionario> itensFuncionario(zv::db::Consulta& q)
{
    QList<TItemFuncionario> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1)});
    return r;
}

} // namespace

QList<TItemFuncionario> cargos(const QSqlDatabase& db)
{
    // The name comes before the code because itensFuncionario reads the columns by position; the
    // code breaks ties between equal names.
    zv::db::Consulta q(db, QStringLiteral("SELECT nmCargo, cdCargo FROM Cargo ORDER BY zv_ordem(nmCargo), cdCargo"));
    q.executa();
    return itensFuncionario(q);
}

QList<TItemFuncionario> setores(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsSetor, cdSetor FROM Setor ORDER BY zv_ordem(dsSetor), cdSetor"));
    q.executa();
    return itensFuncionario(q);
}

// Candidates to take over a salesman's customers: active employees in the salesman position,
// without the one being changed. The position is recognised by its folded name, not by a code, so
// renaming it in the Cargo table empties this list. vendedorRecusado repeats the same conditions
// at saving time; keep the two in step.
QList<TItemFuncionario> outrosVendedores(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P "
        "INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa INNER JOIN Cargo C ON F.cdCargo = C.cdCargo "
        "WHERE zv_fold(C.nmCargo) = 'vendedor' AND P.cdPessoa <> :cdPessoa AND P.Ser = 'U' AND P.dsAtivo = 'S' "
        "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa({{"cdPessoa", cdPessoa}});
    return itensFuncionario(q);
}

// Surrounding spaces and case do not matter, so " VENDEDOR " passes, but the whole name must
// match: "Vendedora" does not.
bool ehCargoVendedor(const QString& cargo) { return cargo.trimmed().compare(QStringLiteral("Vendedor"), Qt::CaseInsensitive) == 0; }

// Only the wording is here; the logins it warns about are removed by altera when the inactive
// employee is saved.
QString perguntaInativo()
{
    return QStringLiteral("Este funcionário está sendo definido como inativo, com isto, caso ele tenha uma senha de acesso ao "
                          "sistema cadastrada a mesma será excluída! Deseja continuar assim mesmo?");
}

// Cliente.cdPessoa_1 is the customer's salesman, so this is how many customers a replacement would
// move. It is a plain count taken outside the saving transaction, and the number may have changed
// by the time altera runs.
int clientesDoVendedor(int cdPessoa)
{
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT COUNT(*) FROM Cliente WHERE cdPessoa_1 = :CODIGO"),
                           {{"CODIGO", cdPessoa}}).toInt();
}

// The count is filled in first and the name last, so a "%1" or "%2" inside a name is not taken for
// a place to fill.
QString perguntaSubstituicao(int clientes, const QString& nome)
{
    return QStringLiteral("Este funcionário está definido como vendedor em %1 clientes.\r"
                          "Deseja substituir o vendedor nos clientes relacionados à %2?\r"
                          "Clique \"Sim\" para fazer a substituição automática ou \"Não\" para fazer a substituição manual "
                          "no cadastro de clientes.")
        .arg(clientes)
        .arg(nome);
}

// Deletes the employee's logins on the connection it is given, so it takes part in the caller's
// transaction and is undone with it.
void removeLogins(const QSqlDatabase& db, int cdPessoa)
{
    // The login the current user works under stays, whatever employee it names.
    const QString atual = EstadoLogin().nmUsuario;
    // Both sides are folded, so the current login is recognised even when it was typed with
    // different case. The names are all read before the first deletion, which keeps the reading
    // apart from the rows being removed.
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

// Creates the person first, because the code it gets back is the key for the wholesale commission
// and the Funcionario row. That code is written into d for the caller, who should rely on it only
// when the answer is Ok: a later failure abandons the new person.
TRespostaPessoa inclui(TDadosFuncionario& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        TNovaPessoa nova;
        // The role the employee list filters on; with another value the new employee would never
        // be listed.
        nova.ser = QStringLiteral("U");
        nova.pessoa.nmPessoa = d.pessoa.nmPessoa;
        nova.pessoa.Existir = QStringLiteral("F");
        nova.pessoa.dtCadastro = d.pessoa.dtCadastro;
        // A new employee starts active whatever the page's active mark says.
        nova.pessoa.ativo = true;
        nova.pessoa.vlComissao = d.pessoa.vlComissao;
        nova.fisica.dsCpf = digitos(d.fisica.dsCpf);
        nova.fisica.dsIdentidade = d.fisica.dsIdentidade;
        nova.fisica.dtNascimento = d.fisica.dtNascimento;
        nova.fisica.dsNaturalidade = d.fisica.dsNaturalidade;
        nova.endereco.nmLogradouro = d.endereco.nmLogradouro;
        nova.endereco.dsComplemento = d.endereco.dsComplemento;
        nova.endereco.dsCep = d.endereco.dsCep;
        nova.endereco.dsBairro = d.endereco.dsBairro;
        nova.endereco.dsCidade = d.endereco.dsCidade;
        nova.endereco.dsUf = d.endereco.dsUf;
        // The employee's page has no phone.
        d.cdPessoa = TDAOPessoa::incluiPessoa(db, nova);
        // The new-person record is given only the retail commission here, so the wholesale one is
        // written separately once the row exists. An empty field counts as 0.
        TDAOPessoa::grava(db, TDAOPessoa::Escrita::ComissaoAtacado,
                          {{QStringLiteral("ATACADO"), percentualFuncionario(d.comissaoAtacado)}, {QStringLiteral("CDPESSOA"), d.cdPessoa}});
        // Texts pass through texto() with the same limits that copia uses, for instance 40 for the
        // name and 100 for the notes; a changed column size must be followed in both places. The
        // name is stored here as well as in Pessoa.
        TDAOPessoa::grava(db, TDAOPessoa::Escrita::InsereFuncionario,
                          {{QStringLiteral("CDPESSOA"), d.cdPessoa},
                           {QStringLiteral("CDCARGO"), d.cdCargo},
                           {QStringLiteral("NMFUNCIONARIO"), texto(d.pessoa.nmPessoa, 40)},
                           {QStringLiteral("VLSALARIO"), valorDoCampo(d.salario).paraVariant()},
                           {QStringLiteral("DTDEMISSAO"), demissao(d.demissao)},
                           {QStringLiteral("NMMAE"), texto(d.mae, 35)},
                           {QStringLiteral("NMPAI"), texto(d.pai, 35)},
                           {QStringLiteral("DSINSS"), texto(d.inss, 30)},
                           {QStringLiteral("DSISS"), texto(d.iss, 30)},
                           {QStringLiteral("DSCARTRAB"), texto(d.carteiraTrabalho, 20)},
                           {QStringLiteral("DSESTCIVIL"), texto(d.estadoCivil, 10)},
                           {QStringLiteral("DTADMISSAO"), data(d.admissao)},
                           // Where the field is hidden a new employee grants no discount.
                           {QStringLiteral("VLDESCONTO"), d.comDesconto ? percentualFuncionario(d.desconto) : 0.0},
                           {QStringLiteral("CDSETOR"), inteiroOuNuloFuncionario(d.cdSetor)},
                           {QStringLiteral("OBS"), texto(d.obs, 100)}});
        // Recorded inside the transaction, so the event remains only if the employee does.
        registraEvento(db, QStringLiteral("Cadastro de funcionário "), d.cdPessoa);
        t.confirma();
    } catch (const std::exception& e) {
        // The detailed cause goes to the error log, while the user gets the shorter message.
        // Leaving the block without confirming has already dropped the transaction.
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return resposta(TipoResposta::Erro, QStringLiteral("Não foi possivel salvar os dados! ") + zv::mensagemDe(e));
    }
    return resposta(TipoResposta::Ok, QStringLiteral("Inclusão Ok!"));
}

// Gathers the column values a change will write, without touching the database. It can still
// throw, since a bad dismissal date is refused here, so it has to be called where altera's handler
// can catch it.
TCopiaPessoa copia(const TDadosFuncionario& d)
{
    TCopiaPessoa c;
    c.pessoa = {{QStringLiteral("nmPessoa"), texto(d.pessoa.nmPessoa, 40)},
                {QStringLiteral("vlComissao"), percentualFuncionario(d.pessoa.vlComissao)},
                {QStringLiteral("vlComAtacado"), percentualFuncionario(d.comissaoAtacado)},
                {QStringLiteral("dsAtivo"), d.pessoa.ativo ? QStringLiteral("S") : QStringLiteral("N")}};
    // The natural-person and address columns this screen shows; the others keep their values.
    c.especie = QStringLiteral("F");
    // Columns left out of these sets are not written, so a field added to the screen must be added
    // here or its changes are lost. Documents go in as digits only: "123.456.789-09" becomes
    // "12345678909", which fits the limit of 11.
    c.documentos = zv::db::Colunas{{QStringLiteral("dtNascimento"), data(nascimentoFuncionario(d))},
                                   {QStringLiteral("dsNaturalidade"), texto(d.fisica.dsNaturalidade, 35)},
                                   {QStringLiteral("dsCpf"), texto(digitos(d.fisica.dsCpf), 11)},
                                   {QStringLiteral("dsIdentidade"), texto(d.fisica.dsIdentidade, 20)}};
    c.endereco = zv::db::Colunas{{QStringLiteral("nmLogradouro"), texto(d.endereco.nmLogradouro, 40)},
                                 {QStringLiteral("dsComplemento"), texto(d.endereco.dsComplemento, 20)},
                                 {QStringLiteral("dsCep"), texto(digitos(d.endereco.dsCep), 8)},
                                 {QStringLiteral("dsBairro"), texto(d.endereco.dsBairro, 30)},
                                 {QStringLiteral("dsUf"), texto(d.endereco.dsUf, 2)},
                                 {QStringLiteral("dsCidade"), texto(d.endereco.dsCidade, 40)}};
    // The maximum discount where its field is shown, the sector when one is chosen; otherwise the
    // stored values stay.
    zv::db::Colunas funcionario{{QStringLiteral("cdCargo"), d.cdCargo},
                                {QStringLiteral("nmFuncionario"), texto(d.pessoa.nmPessoa, 40)},
                                {QStringLiteral("nmMae"), texto(d.mae, 35)},
                                {QStringLiteral("nmPai"), texto(d.pai, 35)},
                                {QStringLiteral("dsInss"), texto(d.inss, 30)},
                                {QStringLiteral("dsIss"), texto(d.iss, 30)},
                                {QStringLiteral("dtDemissao"), demissao(d.demissao)},
                                {QStringLiteral("vlSalario"), valorDoCampo(d.salario).paraVariant()},
                                {QStringLiteral("dsCarTrab"), texto(d.carteiraTrabalho, 20)},
                                {QStringLiteral("dsEstCivil"), texto(d.estadoCivil, 10)},
                                {QStringLiteral("dtAdmissao"), data(d.admissao)},
                                {QStringLiteral("obs"), texto(d.obs, 100)}};
    // Differs from inclui, where a hidden discount is stored as 0: writing 0 here would wipe a
    // limit granted earlier.
    if (d.comDesconto)
        funcionario.insert(QStringLiteral("vlDesconto"), percentualFuncionario(d.desconto));
    if (d.cdSetor)
        funcionario.insert(QStringLiteral("cdSetor"), *d.cdSetor);
    c.papel = QStringLiteral("Funcionario");
    c.linhaPapel = funcionario;
    return c;
}

namespace {

// The refusal of a replacement salesman who, since the dialog listed him, was deleted or stopped
// being an active salesman; none when he still is one. His row stays locked until the change ends,
// so no station deletes or deactivates him before the customers name him.
std::optional<QString> vendedorRecusado(const QSqlDatabase& db, int cdVendedor, const QString& nomeVisto)
{
    // The lock is taken on the person's row alone, before the fuller check, so what the second
    // query finds cannot be changed by another station afterwards. Splitting the two also tells a
    // deleted salesman from one who is merely no longer active, each with its own message.
    zv::db::Consulta trava(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c%1")
                                   .arg(zv::db::dialeto::travaParaAlterar(zv::db::motor(db))));
    trava.executa({{"c", cdVendedor}});
    if (!trava.proxima())
        return QStringLiteral("O vendedor %1 - %2 foi excluído por outra estação. Nada foi gravado; escolha outro vendedor.")
            .arg(cdVendedor)
            .arg(nomeVisto);
    // The name as stored now, for the second message; a deleted salesman has only the name the
    // dialog showed.
    const QString nome = trava.valor(0).toString();
    zv::db::Consulta ativo(db, QStringLiteral("SELECT 1 FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
                                              "INNER JOIN Cargo C ON F.cdCargo = C.cdCargo WHERE P.cdPessoa = :c "
                                              "AND zv_fold(C.nmCargo) = 'vendedor' AND P.Ser = 'U' AND P.dsAtivo = 'S'"));
    ativo.executa({{"c", cdVendedor}});
    if (!ativo.proxima())
        return QStringLiteral("O vendedor %1 - %2 não está mais ativo. Nada foi gravado; escolha outro vendedor.").arg(cdVendedor).arg(nome);
    return std::nullopt;
}

} // namespace

// Applies a change in a fixed order: the employee's own rows, the check of the replacement
// salesman, the transfer of customers, the logins, then the event. In the transfer COD1 is the new
// salesman and COD2 the employee being changed.
TRespostaPessoa altera(const TDadosFuncionario& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // The employee is locked and checked first: a refused change moves no customer.
        gravaCopia(db, d, copia(d), QStringLiteral("o funcionário"), TDAOPessoa::carimboAlteracao(db));
        // The employee's rows are already written at this point. Returning the refusal skips the
        // confirmation, so they are undone too, which is what the message "Nada foi gravado"
        // promises.
        if (d.novoVendedor) {
            if (const auto recusa = vendedorRecusado(db, *d.novoVendedor, d.nomeNovoVendedor))
                return resposta(TipoResposta::Erro, *recusa);
        }
        // The customers move with the change: a failed change leaves them with their salesman.
        if (d.novoVendedor)
            TDAOPessoa::grava(db, TDAOPessoa::Escrita::TransfereVendedor,
                              {{QStringLiteral("COD1"), *d.novoVendedor}, {QStringLiteral("COD2"), d.cdPessoa}});
        // Runs on every save of an inactive employee, not just on the one that deactivates him, so
        // logins given to him in the meantime go as well.
        if (!d.pessoa.ativo)
            removeLogins(db, d.cdPessoa);
        registraEvento(db, QStringLiteral("Alteração de funcionário"), d.cdPessoa);
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Rethrown so that the caller can tell an outdated copy from an ordinary failure; this
        // handler must stay ahead of the general one.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return resposta(TipoResposta::Erro, QStringLiteral("Não foi possivel alterar os dados! ") + zv::mensagemDe(e));
    }
    return resposta(TipoResposta::Ok, QStringLiteral("Alteração Ok!"));
}

// Deletes the employee, or only marks him inactive where somenteInativa() says so. Both ways share
// the removal of logins, the check that he still existed and the event.
TRespostaPessoa exclui(int cdPessoa)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // Both branches below set this from what the DAO reports; false means there was no such
        // person left to deactivate or delete.
        bool havia = true;
        // Neither a deleted nor a deactivated employee keeps a way into the system; the login the
        // current user works under stays, and then still names the employee, who is not deleted.
        removeLogins(db, cdPessoa);
        if (somenteInativa()) {
            havia = TDAOPessoa::inativa(db, cdPessoa);
        } else {
            // Dependent rows and the Funcionario row go before the person they refer to; the other
            // way round, references to the person would still stand when it is deleted.
            apagaDependentes(db, cdPessoa, QStringLiteral("F"));
            TDAOPessoa::apagaPapel(db, QStringLiteral("Funcionario"), cdPessoa);
            // Customers naming him as their salesman, launches he sold, a login … keep him.
            havia = TDAOPessoa::apagaPessoa(db, cdPessoa);
        }
        // Thrown inside the transaction, so the logins removed above come back as well and no
        // event is left for a deletion that did not happen.
        if (!havia)
            throw pessoaExcluida(QStringLiteral("o funcionário"), cdPessoa);
        registraEvento(db, QStringLiteral("Exclusão de funcionário"), cdPessoa);
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoExcluir), zv::detalheDe(e));
        // The answer is a fixed sentence without the cause, unlike those of inclui and altera; the
        // reason, such as customers still naming him, is found only in the error log.
        return resposta(TipoResposta::Erro, QStringLiteral("Você não pode excluir este funcionário!"));
    }
    return resposta(TipoResposta::Ok, QStringLiteral("Funcionário excluído com sucesso!"));
}

} // namespace zv::cadastros::funcionarios
