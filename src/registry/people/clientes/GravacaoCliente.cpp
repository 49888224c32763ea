/*
 * Checks a customer's data and creates, changes or deletes the customer with its dependent rows.
 * The caller works in stages on one TDadosCliente: verifica refuses bad input, perguntaDuplicidade
 * and verificaSped supply questions or a refusal, restauraDocumento puts back the former document,
 * and inclui or altera then writes. Both saves build the Cliente row with colunasCliente, repeat
 * the number checks and commit their steps in one transaction. Outcomes mostly travel as
 * TRespostaCliente, with a message and sometimes a field to focus; a CopiaVencida error in altera
 * or exclui passes through to the caller instead.
 */
#include "people/clientes/GravacaoCliente.h"

#include "domain/documentos/DAODocumento.h"
#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "domain/loja/FuncoesLoja.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"
#include "people/pessoas/GravacaoPessoa.h"
#include "frame/session/EstadoLogin.h"

#include <QList>
#include <utility>

namespace zv::cadastros {

using namespace pessoas;

namespace clientes {

namespace {

// Empty, non-numeric or overflowing text gives a typed null, so an unchosen code is stored as NULL
// and not as 0: " 12 " gives 12, "abc" gives null.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::Int));
}

// toInt answers 0 for text it cannot read, so here "nothing chosen" is stored as 0 and not as
// NULL.
int inteiroOuZero(const QString& texto) { return texto.trimmed().toInt(); }

// Some Cliente columns take these letters and others take 1 or 0; colunasCliente decides column by
// column, so the two forms can't be swapped freely.
QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// A number field's text read for the checks: an unreadable text is refused naming the field.
double numeroDoCampo(const QString& texto, const QString& campo)
{
    try {
        return valorDoCampo(texto).paraDouble();
    } catch (const zv::Erro&) {
        throw zv::Erro(QStringLiteral("O valor de \"%1\" (%2) não é um número válido.").arg(campo, texto.trimmed()));
    }
}

// A due day as the kind reads it, refused outside its range (zv::Erro naming the field): a day of
// the month for a base date ("2") and for both days of two due dates ("4"); a number of days after
// the sale for "3"; otherwise 0 (none) to 31.
int diaVencimento(const TDadosCliente& d, bool segundo)
{
    // The kinds differ at the edges: with "4" a 0 is refused for both days, with "2" it is refused
    // for the first day but accepted for the second, and with "3" either field may go from 0 to
    // 999.
    const QString& tipo = d.dsPublicoPrivado;
    const bool diaDoMes = tipo == QLatin1String("4") || (tipo == QLatin1String("2") && !segundo);
    return zv::inteiroDoCampo(segundo ? d.nrDiaVenc2 : d.nrDiaVenc,
                              segundo ? QStringLiteral("2º Vencimento") : QStringLiteral("Dia de vencimento"), diaDoMes ? 1 : 0,
                              tipo == QLatin1String("3") ? 999 : 31);
}

// The numbers the screen refuses, refused by the save too (imports and later callers skip the
// screen): credit limit not negative, discounts from 0 to 100 %, commission not negative, due days
// whole numbers in the kind's range (diaVencimento). The first failure answers, focusing its field.
TRespostaCliente verificaNumeros(const TDadosCliente& d)
{
    // One row per checked field: its text, the screen field to focus, the caption used in the
    // message and the two bounds.
    struct Faixa {
        QString texto;
        const char* campo;
        const char* rotulo;
        double minimo, maximo;
    };
    // The order of the rows decides which refusal the user sees when several values are wrong.
    const Faixa faixas[] = {
        {d.limite, "EdtLimite", "Limite de Crédito", 0, zv::LimiteValor},
        {d.descVista, "EdtDescVista", "Desconto (%)", 0, 100},
        {d.descPrazo, "EdtDescPrazo", "Desc a Prazo", 0, 100},
        {d.pessoa.vlComissao, "edtComissao", "Comissão (%)", 0, zv::LimiteValor},
    };
    for (const Faixa& f : faixas) {
        const QString rotulo = QString::fromUtf8(f.rotulo);
        // An unreadable text and a value out of range both arrive as zv::Erro, so a single handler
        // turns either into a warning with the field to focus.
        try {
            zv::exigeFaixa(numeroDoCampo(f.texto, rotulo), rotulo, f.minimo, f.maximo);
        } catch (const zv::Erro& e) {
            return resposta(TRespostaCliente::Tipo::Aviso, e.mensagem(), QString::fromLatin1(f.campo));
        }
    }
    // Called just for the exception; the value is dropped here and worked out again in
    // colunasCliente.
    for (const bool segundo : {false, true}) {
        try {
            diaVencimento(d, segundo);
        } catch (const zv::Erro& e) {
            return resposta(TRespostaCliente::Tipo::Aviso, e.mensagem(), segundo ? QStringLiteral("EdtDia2") : QStringLiteral("EdtDias"));
        }
    }
    // The default answer means nothing was refused: inclui and altera go on only when ok() holds
    // for it.
    return {};
}

// The one installation whose new customers get a copy of every product's prices (Quillon.ini
// [CADASTROS] PrecosNovoCliente lists its company identity).
bool copiaPrecos()
{
    return InstalacaoListada(QStringLiteral("CADASTROS"), QStringLiteral("PrecosNovoCliente"), EstadoLogin().flagEmpresa);
}

// The Cliente row in the form the save writes it.
zv::db::Colunas colunasCliente(const TDadosCliente& d)
{
    zv::db::Colunas c;
    // Without a contract the ten contract columns are absent from the map, so the row built here
    // does not name them. This assignment replaces the whole map and must stay ahead of the insert
    // below.
    if (d.contrato) {
        const TContratoCliente& k = *d.contrato;
        // An invalid date becomes a null of date type, so a contract without a start or end stores
        // NULL.
        const auto data = [](const QDate& x) { return x.isValid() ? QVariant(x) : QVariant(QMetaType(QMetaType::QDate)); };
        c = {{QStringLiteral("dsContrato"), texto(k.dsContrato, 10)},
             {QStringLiteral("dtInicio"), data(k.dtInicio)},
             {QStringLiteral("dtFim"), data(k.dtFim)},
             {QStringLiteral("nrVisitas"), k.nrVisitas},
             {QStringLiteral("tpStatus"), k.tpStatus},
             {QStringLiteral("dsEquipamentos"), texto(k.dsEquipamentos, 100)},
             {QStringLiteral("nrRamais"), k.nrRamais},
             {QStringLiteral("dsOutros"), texto(k.dsOutros, 100)},
             {QStringLiteral("cdTecnico"), k.cdTecnico},
             {QStringLiteral("nrObjeto"), k.nrObjeto}};
    }
    const auto percentual = [](const QString& t) { return valorDoCampo(t).paraDouble(); };
    // Unreadable amounts and due days outside their range throw here. The saves therefore run
    // verificaNumeros first, which answers with the field to focus, whereas a throw from this
    // point would end in their general failure message.
    c.insert({{QStringLiteral("cdCodigo"), inteiroOuNulo(d.cdCodigo)},
              {QStringLiteral("dsPublicoPrivado"), d.dsPublicoPrivado},
              // Read as a number and rounded as "0.00" formats it.
              {QStringLiteral("dsLimCredito"), valorDoCampo(d.limite).arredondaFormatado(2).paraVariant()},
              {QStringLiteral("nrDiaVenc"), diaVencimento(d, false)},
              {QStringLiteral("nrDiaVenc2"), diaVencimento(d, true)},
              {QStringLiteral("cdRegiao"), inteiroOuNulo(d.cdRegiao)},
              {QStringLiteral("cdTabelaPreco"), inteiroOuZero(d.cdTabelaPreco)},
              {QStringLiteral("cdPessoa_1"), inteiroOuNulo(d.cdVendedor)},
              {QStringLiteral("dsMotivo"), texto(d.dsMotivo, 40)},
              {QStringLiteral("dsAtacado"), sn(d.atacado)},
              {QStringLiteral("dsRestricao"), sn(d.restricao)},
              {QStringLiteral("dsLocalizacao"), texto(d.dsLocalizacao, 40)},
              {QStringLiteral("dsPrevenda"), texto(d.dsPreVenda, 40)},
              {QStringLiteral("vlDescVista"), percentual(d.descVista)},
              {QStringLiteral("vlDescPrazo"), percentual(d.descPrazo)},
              {QStringLiteral("dsVista"), sn(d.vista)},
              {QStringLiteral("nrCartao"), texto(d.nrCartao, 7)},
              {QStringLiteral("dsInscricaoMunicipal"), texto(digitos(d.inscricaoMunicipal), 16)},
              {QStringLiteral("DSISENTO"), d.isento ? 1 : 0},
              {QStringLiteral("dsIndIEDest"), d.pessoa.naoContribuinte ? 1 : 0},
              {QStringLiteral("cdMatriz"), inteiroOuNulo(d.cdMatriz)},
              {QStringLiteral("dsFaturaUnica"), d.faturaUnica ? 1 : 0},
              {QStringLiteral("naoEmiteBoleto"), d.naoEmiteBoleto ? 1 : 0}});
    return c;
}

} // namespace

// Ties screen field names to the source of their value, the column name there and the member that
// holds it. MskInscricao2 has no column name, hence the nullptr. The address and document rows
// come from the shared builders and are joined to the customer's own.
TFicha ficha()
{
    using O = OrigemCampo;
    return ficha::junta({{{"EdtNome", O::Lista, "Cliente", campo::nome},
                          {"EdtHomePage", O::Lista, "dsHomePage", campo::homePage},
                          {"EdtEmail", O::Lista, "dsEmail", campo::email},
                          {"EdtEmail_Danfe", O::Lista, "dsEmailNFe", campo::emailNFe},
                          {"MmCliente", O::Lista, "dsMemo", campo::memo},
                          {"MskInscricao2", O::Fisica, nullptr, campo::inscricaoFisica, Apara}},
                         ficha::endereco("nrNumero"), ficha::documentosFisica(), ficha::documentosJuridica()});
}

// Extends the common copy of a person with the customer's part: the role table's name and its row.
// altera hands the result to gravaCopia; since colunasCliente runs inside, the numbers must have
// been checked before.
TCopiaPessoa copia(const TDadosCliente& d)
{
    TCopiaPessoa c = copiaPessoa(d, d.pessoa, {}, d.fisica);
    c.papel = QStringLiteral("Cliente");
    c.linhaPapel = colunasCliente(d);
    return c;
}

// The checks run in order and the first failure answers, so their order decides which message
// appears. The data is not just read: the city code may be cleared, and it stays cleared even when
// a later check refuses.
TRespostaCliente verifica(TDadosCliente& d)
{
    using T = TRespostaCliente::Tipo;
    // A name without its code would store no salesperson: the name alone is no choice.
    if (d.vendedor.trimmed().isEmpty() || inteiroOuNulo(d.cdVendedor).isNull())
        return resposta(T::Aviso, QStringLiteral("Selecione o vendedor!"), QStringLiteral("CbxVendedor"));

    // The legal name is required only when the store generates the EFD.
    QList<std::pair<QString, const char*>> obrigatorios{{d.pessoa.nmPessoa, "EdtNome"},
                                                        {d.limite, "EdtLimite"},
                                                        {d.endereco.dsUf, "CbxEstado"},
                                                        {d.regiao, "CbxRegiao"},
                                                        {d.vendedor, "CbxVendedor"}};
    if (spedAtivo() && d.ehJuridica())
        obrigatorios.append({d.juridica.nmRazao, "EdtRazao"});
    for (const auto& [valor, campo] : obrigatorios)
        if (valor.trimmed().isEmpty())
            return resposta(T::Aviso, QStringLiteral("Você não preencheu os campos obrigatórios!"), QString::fromLatin1(campo));

    // This has to come before the document check, whose else branch would treat any other value as
    // a natural person.
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(T::Aviso, QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica!"),
                        QStringLiteral("RgPessoaD"));

    // Dropping the code keeps one left from an earlier choice from passing the next test. With
    // state "EX" the empty code is accepted and the checks go on.
    if (!d.cidadeSelecionada)
        d.endereco.cdMunicipio.clear();
    if (d.endereco.cdMunicipio.trimmed().isEmpty() && d.endereco.dsUf != QLatin1String("EX"))
        return resposta(T::Erro, QStringLiteral("Selecione a cidade novamente"), QStringLiteral("CbxCidade"));

    // Only the document of the chosen kind is looked at; text left in the other kind's field does
    // not block the save.
    if (d.ehJuridica()) {
        if (!documentoConfere(d.juridica.CGC))
            return resposta(T::Aviso, QStringLiteral("CNPJ invalido redigite ou deixe em branco!"), QStringLiteral("MskCgc"), true);
    } else if (!documentoConfere(d.fisica.dsCpf)) {
        return resposta(T::Aviso, QStringLiteral("CPF inválido redigite ou deixe em branco!"), QStringLiteral("MskCpf"), true);
    }
    return verificaNumeros(d);
}

// Gives the text of a question, or nothing when no other customer has the number. It refuses
// nothing itself: going on after the question is the caller's decision.
std::optional<QString> perguntaDuplicidade(const TDadosCliente& d)
{
    // The number follows the chosen kind, CGC for a legal person and CPF otherwise, and the search
    // gets the same kind through Existir.
    const QString numero = d.ehJuridica() ? d.juridica.CGC : d.fisica.dsCpf;
    // A new customer's proposed code may meanwhile belong to another workstation's customer.
    const auto outro = documentoDuplicado(ConexaoAtual(), QStringLiteral("C"), d.pessoa.Existir, numero,
                                          d.novo ? 0 : d.cdPessoa);
    if (!outro)
        return std::nullopt;
    // The flag changes only the reason given in the text; the question is asked in both cases.
    const QString motivo = EstadoLogin().geraSpedFiscal
        ? QStringLiteral("CNPJs ou CPFs iguais podem gerar erro (s) no SPED Fiscal e Contribuições.")
        : QStringLiteral("CNPJs ou CPFs iguais podem gerar duplicidade de cadastro.");
    return QStringLiteral("Este %1 já está cadastrado com o\r\nCLIENTE --> ").arg(d.ehJuridica() ? QStringLiteral("CNPJ") : QStringLiteral("CPF"))
        + QString::number(outro->cdPessoa) + QStringLiteral(" - ") + outro->nmPessoa + QStringLiteral("\r\n\r\n") + motivo
        + QStringLiteral("\r\n\r\nDeseja salvar mesmo correndo risco futuro?");
}

// Has three outcomes: an untouched result when nothing stands in the way, a refusal with a notice
// when the state changed, and a notice with a question when only the document changed. The last
// two need an invoice found by PossuiNotaNoMes.
TGuardaSped verificaSped(const TDadosCliente& d)
{
    TGuardaSped g;
    // A new customer has no earlier document or state to compare with.
    if (d.novo || !spedAtivo())
        return g;
    const bool juridica = d.ehJuridica();
    const QString documento = juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    const bool outroDocumento = juridica ? zv::documento::caracteres(d.juridica.CGC) != zv::documento::caracteres(d.cnpjAntes)
                                         : zv::documento::caracteres(d.fisica.dsCpf) != zv::documento::caracteres(d.cpfAntes);
    const bool outroEstado = d.endereco.dsUf != d.ufCarregada;
    // The invoice look-up comes last, so it is skipped when neither the document nor the state
    // changed.
    if (!(outroDocumento || outroEstado) || !PossuiNotaNoMes(d.cdPessoa))
        return g;
    // The state is tested first, so changing both state and document is refused outright and the
    // question about the document is not put.
    if (outroEstado) {
        g.recusada = true;
        g.aviso = avisoSped(QStringLiteral("Estado"), documento);
        return g;
    }
    g.aviso = avisoSped(documento, documento);
    // QString::arg replaces each occurrence of the same marker, so one argument fills both places.
    g.pergunta = QStringLiteral("Clique em Sim para salvar as alterações exceto %1, e Não para alterar inclusive o %1").arg(documento);
    return g;
}

// Carries out the "Sim" answer to verificaSped's question. It must run before altera, which takes
// both the row to write and the new SPED values from this data.
void restauraDocumento(TDadosCliente& d)
{
    if (d.ehJuridica())
        d.juridica.CGC = d.cnpjAntes;
    else
        d.fisica.dsCpf = d.cpfAntes;
}

// Writes the person first, because the price rows and the Cliente row need the code it returns.
// That code goes into d.cdPessoa before the commit, so it counts as stored only when the answer is
// Ok.
TRespostaCliente inclui(TDadosCliente& d)
{
    // Done ahead of the transaction, so a refusal keeps its own message and field and no write has
    // begun.
    if (const TRespostaCliente recusa = verificaNumeros(d); !recusa.ok())
        return recusa;
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        d.cdPessoa = TDAOPessoa::incluiPessoa(
            db, {QStringLiteral("C"), d.pessoa, d.fisica, d.juridica, d.endereco, {d.telefone}});
        // Adds an itePreco row for each distinct product and price combination, under the new
        // customer's code. The CAST gives the bound code an explicit integer type in the select
        // list.
        if (copiaPrecos())
            zv::db::executa(db, QStringLiteral(
                "INSERT INTO itePreco (cdPessoa, cdProduto, vlPreco, vlAtacado) "
                "SELECT DISTINCT CAST(:cdpessoa AS INTEGER), cdProduto, vlPreco, vlAtacado FROM Produto"),
                {{"cdpessoa", d.cdPessoa}});
        TDAOPessoa::insereCliente(db, d.cdPessoa, colunasCliente(d));
        registraEvento(db, QStringLiteral("Cadastro de cliente"), d.cdPessoa);
        t.confirma();
    } catch (const std::exception& e) {
        // The log gets the detail and the user the message; both come from the same exception.
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return resposta(TRespostaCliente::Tipo::Erro,
                        QStringLiteral("Não foi possivel salvar os dados!\rMotivo: ") + zv::mensagemDe(e));
    }
    return resposta(TRespostaCliente::Tipo::Ok, QStringLiteral("Inclusão Ok!"));
}

// Works from the copy loaded by the screen: the row is read under a lock, the protection is
// tested, and then the changes, the event and the SPED history are written together. Any return or
// exception before confirma leaves the transaction unconfirmed.
TRespostaCliente altera(TDadosCliente& d)
{
    if (const TRespostaCliente recusa = verificaNumeros(d); !recusa.ok())
        return recusa;
    const QSqlDatabase db = ConexaoAtual();
    // The values as entered, set beside d.antes in the history written after the save.
    const TValoresSped depois = d.valoresSped();
    try {
        // The locked read has to happen inside this transaction, so that the protection flag still
        // holds when the row is written. If no row is found, the test is passed over and
        // gravaCopia deals with the customer.
        zv::db::Transacao t(db);
        // A customer another station protected since the screen listed him is not rewritten.
        if (const auto linha = zv::db::leLinhaTravada(db, QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), d.cdPessoa}},
                                                      {QStringLiteral("dsExcluir")});
            linha && linha->value(QStringLiteral("dsExcluir")).toString() == QLatin1String("N"))
            return resposta(TRespostaCliente::Tipo::Aviso, QStringLiteral("Este cliente não pode ser alterado!"));
        gravaCopia(db, d, copia(d), QStringLiteral("o cliente"), TDAOPessoa::carimboAlteracao(db));
        registraEvento(db, QStringLiteral("Alteração de Cliente"), d.cdPessoa);
        gravaHistoricoSped(db, d.cdPessoa, d.antes, depois, zv::db::Relogio::dataExecucao());
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Caught ahead of the general handler so that the caller receives it unchanged, neither
        // logged here nor turned into an answer.
        throw;
    } catch (const std::exception& e) {
        // Logged like a failed creation, so the reason is not lost with the message.
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return resposta(TRespostaCliente::Tipo::Erro, QStringLiteral("Não foi possivel alterar os dados!"));
    }
    return resposta(TRespostaCliente::Tipo::Ok, QStringLiteral("Alteração ok!"));
}

// "N" in dsExcluir marks a protected customer, the same value altera tests. A missing row or a
// null reads as an empty text and so counts as not protected.
bool protegido(int cdPessoa)
{
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT dsExcluir FROM Cliente WHERE cdPessoa = :CDPESSOA"),
                           {{"CDPESSOA", cdPessoa}}).toString() == QLatin1String("N");
}

// Refuses while the customer has launches or equipment; otherwise it marks the person inactive or
// deletes the rows, depending on somenteInativa. The refusals return without confirming, so
// nothing is changed by them.
TRespostaCliente exclui(int cdPessoa, const QString& existir)
{
    using T = TRespostaCliente::Tipo;
    const QSqlDatabase db = ConexaoAtual();
    try {
        // The refusals are read inside the transaction: no launch can slip in between.
        zv::db::Transacao t(db);
        if (possuiLancamentos(db, cdPessoa))
            return resposta(T::Recusa, QStringLiteral("Este cliente possui lancamentos. Você não poderá excluí-lo!"));
        // The query selects a constant, so a non-null answer simply means that at least one row
        // exists.
        if (!zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Objeto WHERE cdPessoa = :CDPESSOA LIMIT 1"),
                             {{"CDPESSOA", cdPessoa}}).isNull())
            return resposta(T::Recusa, QStringLiteral("Este cliente possui equipamentos. Você não poderá excluí-lo!"));
        bool havia = true;
        // When customers are only made inactive, the budgets, dependents and price rows stay as
        // they are. Either branch reports through havia whether the person was there.
        if (somenteInativa()) {
            havia = TDAOPessoa::inativa(db, cdPessoa);
        } else {
            // The rows that name the customer go first, then the role row and the person last, so
            // no deleted person is still referred to by them.
            TDAODocumento::apagaOrcamentosDoCliente(db, cdPessoa);
            apagaDependentes(db, cdPessoa, existir);
            // Always: a later customer may take the freed code.
            zv::db::executa(db, QStringLiteral("DELETE FROM itePreco WHERE cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
            TDAOPessoa::apagaPapel(db, QStringLiteral("Cliente"), cdPessoa);
            // The two tables named here are the ones the handler below tests for, so a late
            // reference gets the same refusal as the looks above.
            havia = TDAOPessoa::apagaPessoa(db, cdPessoa, {QStringLiteral("Lancto"), QStringLiteral("Objeto")});
        }
        // Throwing skips the event and the commit, so a deletion that found nobody is not recorded
        // as done.
        if (!havia)
            throw pessoaExcluida(QStringLiteral("o cliente"), cdPessoa);
        registraEvento(db, QStringLiteral("Exclusão de cliente."), cdPessoa);
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        throw;
    } catch (const zv::db::RegistroEmUso& e) {
        // A launch or an equipment named the customer after the looks above (another station's).
        if (e.em(QStringLiteral("Lancto")))
            return resposta(T::Recusa, QStringLiteral("Este cliente possui lancamentos. Você não poderá excluí-lo!"));
        if (e.em(QStringLiteral("Objeto")))
            return resposta(T::Recusa, QStringLiteral("Este cliente possui equipamentos. Você não poderá excluí-lo!"));
        // A reference from any other table gets the general message, since there is no specific
        // refusal for it.
        return resposta(T::Erro, QStringLiteral("Você não pode excluir este cliente!"));
    } catch (const std::exception&) {
        return resposta(T::Erro, QStringLiteral("Você não pode excluir este cliente!"));
    }
    return resposta(T::Ok, QStringLiteral("Cliente excluído com sucesso!"));
}

} // namespace clientes
} // namespace zv::cadastros
