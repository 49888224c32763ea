#include "domain/pessoas/DAOPessoa.h"

#include "domain/comum/Dominio.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/DAOEndereco.h"
#include "domain/pessoas/NEGRegiao.h"
#include "domain/pessoas/NegTelefone.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/text/CpfCnpj.h"

#include <QDate>
#include <QPair>
#include <QStringList>
#include <QVariant>

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// The natural/legal form and the computed document of a person, chosen by Existir; shared by the
// person read and the phone search.
const QString ColunasFormaDocumento = QStringLiteral(
    "CASE WHEN P.Existir = 'F' THEN 1 ELSE 0 END AS isPessoaFisica, "
    "CASE WHEN P.Existir = 'F' THEN (SELECT PF.dsCpf FROM P_Fisica PF WHERE PF.cdPessoa = P.cdPessoa) "
    "WHEN P.Existir = 'J' THEN (SELECT PJ.CGC FROM P_Juridica PJ WHERE PJ.cdPessoa = P.cdPessoa) END AS CPF_CNPJ");

const QString SqlPessoa = QStringLiteral(
    "SELECT P.nmPessoa, P.dsMemo, P.cdPessoa, P.Ser, P.dsEmailNfe, F.nmFuncionario, C.dsRestricao, C.dsMotivo, "
    "C.cdRegiao, P.dsAtivo, %1, "
    "CASE WHEN P.Existir = 'F' THEN (SELECT PF.dsNaturalidade FROM P_Fisica PF WHERE PF.cdPessoa = P.cdPessoa) "
    "WHEN P.Existir = 'J' THEN (SELECT PJ.nmContato FROM P_Juridica PJ WHERE PJ.cdPessoa = P.cdPessoa) END AS apelido, "
    "CASE WHEN P.Existir = 'F' THEN (SELECT PF.dsInscricaoEstadual FROM P_Fisica PF WHERE PF.cdPessoa = P.cdPessoa) "
    "WHEN P.Existir = 'J' THEN (SELECT PJ.dsInscricaoEstadual FROM P_Juridica PJ WHERE PJ.cdPessoa = P.cdPessoa) "
    "END AS dsInscricaoEstadual, "
    "CASE WHEN P.Existir = 'F' THEN (SELECT PF.dtNascimento FROM P_Fisica PF WHERE PF.cdPessoa = P.cdPessoa) "
    "WHEN P.Existir = 'J' THEN P.dtCadastro END AS dtNascimento, "
    "CASE WHEN P.Existir = 'J' THEN (SELECT PJ.nmRazao FROM P_Juridica PJ WHERE PJ.cdPessoa = P.cdPessoa) "
    "ELSE '' END AS nmRazao "
    "FROM Pessoa P LEFT JOIN Cliente C ON P.cdPessoa = C.cdPessoa "
    "LEFT JOIN Funcionario F ON C.cdPessoa_1 = F.cdPessoa "
    "WHERE P.cdPessoa = :codigo").arg(ColunasFormaDocumento);

// A moment bound into a DATE column: its date, or null.
QVariant diaOuNulo(const QDateTime& momento)
{
    return momento.isValid() ? QVariant(momento.date()) : QVariant();
}

QString simNao(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// The letter written in Ser. The kinds without a letter of their own take the registry screens'
// letters: a maker is stored as a supplier "F", a creditor "D", a patient "X".
QString letraGravacao(TTipoPessoa tipo)
{
    switch (tipo) {
    case tpFabricante: return QStringLiteral("F");
    case tpCredor: return QStringLiteral("D");
    case tpPaciente: return QStringLiteral("X");
    default: return zv::dominio::letraTipoPessoa(tipo);
    }
}

// The letters of a role filter that must name at least one role. An empty IN list is invalid on
// PostgreSQL and silently empty on SQLite: both engines answer this error instead.
QStringList letrasExigidas(const TTiposPessoas& tipos)
{
    const QStringList letras = zv::dominio::letrasTiposPessoas(tipos);
    if (letras.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum tipo de pessoa informado."));
    return letras;
}

// The first column of the first row as a code; 0 with no row.
int primeiroCodigo(Consulta& q)
{
    return q.proxima() ? q.valor(0).toInt() : 0;
}

// Column/value pairs of a statement whose column names are written here, never input.
using ColunasPessoa = QList<QPair<QString, QVariant>>;

void insere(const QSqlDatabase& db, const QString& tabela, const ColunasPessoa& colunas)
{
    QStringList nomes, marcas;
    for (const auto& [c, v] : colunas) {
        nomes << c;
        marcas << QLatin1Char(':') + c;
    }
    Consulta q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (const auto& [c, v] : colunas)
        q.param(c, v);
    q.executa();
}

// UPDATE of the given columns of the person's row; nothing to do without columns. Answers the rows
// changed.
int altera(const QSqlDatabase& db, const QString& tabela, const ColunasPessoa& colunas, int cdPessoa)
{
    if (colunas.isEmpty())
        return 0;
    QStringList atribuicoes;
    for (const auto& [c, v] : colunas)
        atribuicoes << QStringLiteral("%1 = :%1").arg(c);
    Consulta q(db, QStringLiteral("UPDATE %1 SET %2 WHERE cdPessoa = :cdPessoa")
                       .arg(tabela, atribuicoes.join(QStringLiteral(", "))));
    for (const auto& [c, v] : colunas)
        q.param(c, v);
    q.param(QStringLiteral("cdPessoa"), cdPessoa);
    q.executa();
    return q.linhasAfetadas();
}

// Adds the column when the text is not empty (the change leaves empty attributes as stored).
void seNaoVazio(ColunasPessoa& colunas, const QString& coluna, const QString& valor)
{
    if (!valor.isEmpty())
        colunas.append({coluna, valor});
}

// The main address as the person model holds it (cdEndereco equals the person's code), written as
// given; a person without an address gets one holding only the codes and the store's state.
zv::dominio::TEnderecoPessoa enderecoDoModelo(const std::optional<TEndereco>& endereco)
{
    zv::dominio::TEnderecoPessoa e;
    if (endereco) {
        e.nmLogradouro = endereco->nmLogradouro();
        e.dsComplemento = endereco->dsComplemento();
        e.dsCep = SoDigitos(endereco->dsCep());
        e.dsBairro = endereco->dsBairro();
        e.dsCidade = endereco->dsCidade();
        e.cdMunicipio = QString::number(endereco->cdMunicipio());
        e.nrNumero = endereco->nrNumero();
        e.dsUf = endereco->dsUF();
    } else {
        e.dsUf = TNEGLoja::getUF();
    }
    return e;
}

// The legal-form letter of Existir: "F" natural person, "J" legal person.
QString letraForma(const TPessoa& p) { return p.isPessoaFisica() ? QStringLiteral("F") : QStringLiteral("J"); }

// The Cliente columns the save and the change both write, from the customer's own fields.
ColunasPessoa colunasCliente(const TCliente& c)
{
    return {
        {QStringLiteral("cdRegiao"), c.regiao()->cdRegiao()},
        {QStringLiteral("dsMotivo"), c.dsMotivo()},
        {QStringLiteral("dsAtacado"), simNao(c.atacado())},
        {QStringLiteral("dsRestricao"), simNao(c.restricao())},
        {QStringLiteral("dsLocalizacao"), c.localizacao()},
        {QStringLiteral("dsPrevenda"), c.dsPrevenda()},
        {QStringLiteral("nrCartao"), c.nrCartao()},
        {QStringLiteral("DSISENTO"), zv::dominio::inteiroOuNulo(c.dsIsento())},
        {QStringLiteral("vlDescVista"), c.vlDescVista()},
        {QStringLiteral("vlDescPrazo"), c.vlDescPrazo()},
        {QStringLiteral("dsVista"), simNao(c.somenteAVista())},
        {QStringLiteral("dsInscricaoMunicipal"), c.dsInscricaoMunicipal().trimmed()},
        {QStringLiteral("dsIndIEDest"), c.dsIndIEDest() ? 1 : 0},
        {QStringLiteral("cdMatriz"), c.cdMatriz() < 1 ? QVariant() : QVariant(c.cdMatriz())},
        {QStringLiteral("dsFaturaUnica"), c.faturaUnica() ? 1 : 0},
        {QStringLiteral("naoEmiteBoleto"), c.naoEmiteBoleto() ? 1 : 0},
    };
}

// A customer is written only with its own region; a customer handed over without the customer
// part (a plain TPessoa) has none. Checked before anything is written.
void exigeRegiao(const TPessoa& pessoa, const TCliente* cliente)
{
    if (pessoa.tipoPessoa() == tpCliente && (!cliente || !cliente->regiao()))
        throw zv::Erro(QStringLiteral("Informe a região do cliente."));
}

// A legal person's state registration as the save writes it: without its mask's punctuation but
// with its letters ("ISENTO", the rural producer's "P…"), as the CNPJ is kept.
QString inscricaoDaInclusao(const TPessoaFisicaJuridica& parte) { return zv::documento::caracteres(parte.dsInscricaoEstadual()); }

// The numbers the screens refuse, refused here too before anything is written (imports and other
// callers skip the screens): a commission not negative, a customer's discounts from 0 to 100 %.
void verificaNumerosDaPessoa(const TPessoa& pessoa, const TCliente* cliente)
{
    zv::exigeFaixa(pessoa.vlComissao(), QStringLiteral("Comissão (%)"), 0);
    if (cliente) {
        zv::exigeFaixa(cliente->vlDescVista(), QStringLiteral("Desconto (%)"), 0, 100);
        zv::exigeFaixa(cliente->vlDescPrazo(), QStringLiteral("Desc a Prazo"), 0, 100);
    }
}

// The state registration as it is about to be written: one longer than its column is refused
// naming it, so whoever runs the exchange knows what to fix.
void exigeLarguraInscricao(const TPessoa& pessoa, const QString& ie)
{
    constexpr int LarguraIE = 14;
    if (ie.size() > LarguraIE)
        throw zv::Erro(QStringLiteral("A inscrição estadual \"%1\" da pessoa %2 - %3 tem mais de %4 caracteres, o máximo do "
                                      "campo \"Inscrição Estadual\". Nada foi gravado!")
                           .arg(ie)
                           .arg(pessoa.codigo())
                           .arg(pessoa.nome())
                           .arg(LarguraIE));
}

// Writes the phones of the list for the person (each under a new key, with its extension).
void gravaTelefones(const QList<TTelefone>& telefones, int cdPessoa)
{
    for (const TTelefone& t : telefones)
        TNegTelefone::SalvarTelefone(t, cdPessoa);
}

void salvar(TPessoa& pessoa, const TCliente* cliente)
{
    zv::dominio::comMotivo(QStringLiteral("Erro ao salvar pessoa. "), [&] {
        exigeRegiao(pessoa, cliente);
        verificaNumerosDaPessoa(pessoa, cliente);
        const QSqlDatabase db = conexao();
        // Only the phones the caller set belong to a new person.
        const QList<TTelefone> telefones = pessoa.telefonesCarregados() ? pessoa.telefones() : QList<TTelefone>();
        const TPessoaFisicaJuridica parte = pessoa.pessoaFisicaJuridica().value_or(TPessoaFisicaJuridica());
        exigeLarguraInscricao(pessoa, pessoa.isPessoaFisica() ? parte.dsInscricaoEstadual() : inscricaoDaInclusao(parte));

        // The person model's values go in as they are, through the one insert of the store.
        zv::dominio::TNovaPessoa nova;
        nova.cortaLarguras = false;
        nova.ser = letraGravacao(pessoa.tipoPessoa());
        nova.pessoa.nmPessoa = cortaCaracteres(pessoa.nome(), 40);
        nova.pessoa.Existir = letraForma(pessoa);
        nova.pessoa.dtCadastro = pessoa.dtCadastro().isValid() ? pessoa.dtCadastro().date() : QDate();
        nova.pessoa.dsTipoRecebimento = pessoa.formaRecebimento();
        nova.pessoa.ativo = pessoa.ativo();
        nova.pessoa.dsMemo = pessoa.dsObservacao();
        nova.pessoa.dsHomePage = pessoa.dsHomePage();
        nova.pessoa.dsEmail = pessoa.dsEmail();
        nova.pessoa.dsEmailNFe = pessoa.dsEmailNFE();
        nova.dsUsuario = pessoa.dsUsuario();
        nova.alteracaoDoServidor = true;
        nova.vlComissao = pessoa.vlComissao();
        nova.dsIndIEDest = pessoa.dsIndIEDest() ? 1 : 0;
        if (pessoa.isPessoaFisica()) {
            nova.fisica.dsCpf = zv::documento::caracteres(pessoa.CPF_CNPJ());
            nova.fisica.dsIdentidade = parte.dsIdentidade();
            // The store reads the birth date as the masked field gives it.
            nova.fisica.dtNascimento = parte.dtNascimento().isValid()
                ? parte.dtNascimento().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
            nova.fisica.dsNaturalidade = parte.dsNaturalidade();
            nova.fisica.dsInscricaoEstadual = parte.dsInscricaoEstadual();
        } else {
            nova.juridica.CGC = zv::documento::caracteres(pessoa.CPF_CNPJ());
            nova.juridica.dsInscricaoEstadual = inscricaoDaInclusao(parte);
            nova.juridica.nmRazao = cortaCaracteres(parte.nmRazao(), 100);
            nova.juridica.nmContato = parte.nmContato();
            nova.juridica.dsTelefContato = parte.dsTelefContato();
            nova.juridica.dsRamalContato = parte.dsRamalContato();
        }
        nova.endereco = enderecoDoModelo(pessoa.endereco());

        zv::db::Transacao t(db);
        const int codigo = TDAOPessoa::incluiPessoa(db, nova);
        // The phones keep the phone save's own checks and message.
        gravaTelefones(telefones, codigo);
        if (pessoa.tipoPessoa() == tpCliente) {
            // A new customer: type 1, due-day kind "I", deletable, the store's default credit
            // limit (rounded as "0.00" reads back) and due days 0.
            ColunasPessoa c{{QStringLiteral("cdPessoa"), codigo},
                      {QStringLiteral("cdCodigo"), 1},
                      {QStringLiteral("dsPublicoPrivado"), QStringLiteral("I")},
                      {QStringLiteral("dsExcluir"), QStringLiteral("S")},
                      {QStringLiteral("dsLimCredito"),
                       TNEGLoja::getConfiguracaoNrLimiteCredito().arredondaFormatado(2).paraVariant()},
                      {QStringLiteral("nrDiaVenc"), 0},
                      {QStringLiteral("nrDiaVenc2"), 0},
                      {QStringLiteral("cdPessoa_1"),
                       cliente->vendedor() ? QVariant(cliente->vendedor()->codigo()) : QVariant()}};
            c.append(colunasCliente(*cliente));
            insere(db, QStringLiteral("Cliente"), c);
        }
        t.confirma();
        pessoa.setcodigo(codigo);
    });
}

void alterar(TPessoa& pessoa, const TCliente* cliente)
{
    exigeRegiao(pessoa, cliente);
    verificaNumerosDaPessoa(pessoa, cliente);
    const QSqlDatabase db = conexao();
    const int codigo = pessoa.codigo();
    const TPessoaFisicaJuridica parte = pessoa.pessoaFisicaJuridica().value_or(TPessoaFisicaJuridica());
    exigeLarguraInscricao(pessoa, parte.dsInscricaoEstadual());

    zv::db::Transacao t(db);

    // Empty attributes stay as stored; so do the commission when it is 0, dsAtivo and dtCadastro.
    ColunasPessoa p;
    seNaoVazio(p, QStringLiteral("nmPessoa"), cortaCaracteres(pessoa.nome(), 40));
    seNaoVazio(p, QStringLiteral("dsTipoRecebimento"), pessoa.formaRecebimento());
    seNaoVazio(p, QStringLiteral("dsMemo"), pessoa.dsObservacao());
    seNaoVazio(p, QStringLiteral("dsHomePage"), pessoa.dsHomePage());
    seNaoVazio(p, QStringLiteral("dsEmail"), pessoa.dsEmail());
    seNaoVazio(p, QStringLiteral("dsEmailNfe"), pessoa.dsEmailNFE());
    seNaoVazio(p, QStringLiteral("dsUsuario"), pessoa.dsUsuario());
    if (pessoa.vlComissao() > 0)
        p.append({QStringLiteral("vlComissao"), pessoa.vlComissao()});
    p << QPair<QString, QVariant>(QStringLiteral("dsIndIEDest"), pessoa.dsIndIEDest() ? 1 : 0)
      << QPair<QString, QVariant>(QStringLiteral("dtAlteracao"), zv::db::Relogio::agoraServidor(db).date())
      << QPair<QString, QVariant>(QStringLiteral("Ser"), letraGravacao(pessoa.tipoPessoa()))
      << QPair<QString, QVariant>(QStringLiteral("Existir"), letraForma(pessoa));
    // The Pessoa row is claimed first: a person another station deleted meanwhile is refused
    // before its address and phones are written again for a code nobody holds.
    if (altera(db, QStringLiteral("Pessoa"), p, codigo) == 0)
        throw zv::Erro(QStringLiteral("A pessoa %1 - %2 não está mais cadastrada. Nada foi gravado!")
                           .arg(codigo)
                           .arg(pessoa.nome()));
    // The list is taken before the stored phones go: a person whose list was never read loads
    // it here, from the rows about to be rewritten.
    const QList<TTelefone> telefones = pessoa.telefones();

    ColunasPessoa parteColunas;
    if (pessoa.isPessoaFisica()) {
        seNaoVazio(parteColunas, QStringLiteral("dsCpf"), zv::documento::caracteres(pessoa.CPF_CNPJ()));
        seNaoVazio(parteColunas, QStringLiteral("dsIdentidade"), parte.dsIdentidade());
        seNaoVazio(parteColunas, QStringLiteral("dsNaturalidade"), parte.dsNaturalidade());
        parteColunas.append({QStringLiteral("dtNascimento"), diaOuNulo(parte.dtNascimento())});
        seNaoVazio(parteColunas, QStringLiteral("dsInscricaoEstadual"), parte.dsInscricaoEstadual());
        altera(db, QStringLiteral("P_Fisica"), parteColunas, codigo);
    } else {
        seNaoVazio(parteColunas, QStringLiteral("CGC"), zv::documento::caracteres(pessoa.CPF_CNPJ()));
        seNaoVazio(parteColunas, QStringLiteral("dsInscricaoEstadual"), parte.dsInscricaoEstadual());
        seNaoVazio(parteColunas, QStringLiteral("nmRazao"), parte.nmRazao());
        seNaoVazio(parteColunas, QStringLiteral("nmContato"), parte.nmContato());
        seNaoVazio(parteColunas, QStringLiteral("dsTelefContato"), parte.dsTelefContato());
        seNaoVazio(parteColunas, QStringLiteral("dsRamalContato"), parte.dsRamalContato());
        altera(db, QStringLiteral("P_Juridica"), parteColunas, codigo);
    }

    zv::db::executa(db, QStringLiteral("DELETE FROM Telefone WHERE cdPessoa = :cdPessoa"), {{"cdPessoa", codigo}});
    gravaTelefones(telefones, codigo);

    zv::db::executa(db, QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = :cdPessoa"), {{"cdPessoa", codigo}});
    TDAOPessoa::gravaEndereco(db, codigo, enderecoDoModelo(pessoa.endereco()), false);

    if (pessoa.tipoPessoa() == tpCliente) {
        // The commercial terms (type, due-day kind, protection, credit limit, due days) belong to
        // the customer registry and stay as stored.
        ColunasPessoa c = colunasCliente(*cliente);
        if (cliente->vendedor())
            c.append({QStringLiteral("cdPessoa_1"), cliente->vendedor()->codigo()});
        altera(db, QStringLiteral("Cliente"), c, codigo);
    }
    t.confirma();
}

} // namespace

TPessoa TDAOPessoa::getPessoa(int codigo)
{
    TPessoa pessoa;
    pessoa.setcodigo(-1);
    Consulta q(conexao(), SqlPessoa);
    q.executa({{"codigo", codigo}});
    if (!q.proxima())
        return pessoa;
    pessoa.setnome(texto(q.valor(QStringLiteral("nmPessoa"))));
    pessoa.setdsObservacao(texto(q.valor(QStringLiteral("dsMemo"))));
    pessoa.setcodigo(q.valor(QStringLiteral("cdPessoa")).toInt());
    pessoa.setCPF_CNPJ(texto(q.valor(QStringLiteral("CPF_CNPJ"))));
    pessoa.setisPessoaFisica(q.valor(QStringLiteral("isPessoaFisica")).toInt() == 1);
    pessoa.setdsEmailNFE(texto(q.valor(QStringLiteral("dsEmailNfe"))));
    pessoa.setapelido(texto(q.valor(QStringLiteral("apelido"))));
    pessoa.setdsInscricaoEstadual(texto(q.valor(QStringLiteral("dsInscricaoEstadual"))));
    pessoa.setnomeFuncionario(texto(q.valor(QStringLiteral("nmFuncionario"))));
    pessoa.setdsRestricao(texto(q.valor(QStringLiteral("dsRestricao"))));
    pessoa.setdsMotivo(texto(q.valor(QStringLiteral("dsMotivo"))));
    pessoa.setendereco(TDAOEndereco::GetEnderecoPrincipal(pessoa.codigo()));
    pessoa.setativo(zv::dominio::flagS(q.valor(QStringLiteral("dsAtivo"))));
    pessoa.setrazaoSocial(texto(q.valor(QStringLiteral("nmRazao"))));
    pessoa.settipoPessoa(zv::dominio::tipoPessoaDaLetra(texto(q.valor(QStringLiteral("Ser")))));
    pessoa.setdtNascimento(zv::db::momentoDe(q.valor(QStringLiteral("dtNascimento"))));
    const QVariant regiao = q.valor(QStringLiteral("cdRegiao"));
    if (!regiao.isNull())
        pessoa.setregiao(TNegRegiao::GetRegiao(regiao.toInt()));
    return pessoa;
}

TPessoaDelivery TDAOPessoa::getPessoa(int codigo, bool /*isApp*/)
{
    TPessoaDelivery pessoa;
    Consulta q(conexao(), QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P WHERE P.cdPessoa = :codigo"));
    q.executa({{"codigo", codigo}});
    if (q.proxima()) {
        pessoa.setcodigo(q.valor(0).toInt());
        pessoa.setnome(texto(q.valor(1)));
    }
    return pessoa;
}

TPessoa TDAOPessoa::getPessoaPorCPFCNPJ(const QString& Cpf_CNPJ, const TTiposPessoas& pessoas)
{
    const QString digitos = zv::documento::caracteres(Cpf_CNPJ);
    const QStringList letras = zv::dominio::letrasTiposPessoas(pessoas);
    // 11 characters are a CPF; anything else is searched as a CNPJ (letters kept).
    QString sql = digitos.size() == 11
        ? QStringLiteral("SELECT PF.cdPessoa FROM P_Fisica PF INNER JOIN Pessoa P ON PF.cdPessoa = P.cdPessoa "
                         "WHERE P.dsAtivo = 'S' AND PF.dsCpf = :documento")
        : QStringLiteral("SELECT PJ.cdPessoa FROM P_Juridica PJ INNER JOIN Pessoa P ON PJ.cdPessoa = P.cdPessoa "
                         "WHERE P.dsAtivo = 'S' AND PJ.CGC = :documento");
    if (!letras.isEmpty())
        sql += QStringLiteral(" AND P.Ser ") + zv::db::marcasIn(QStringLiteral("l"), letras.size());
    // Two holders of one number: the smaller code, on either engine.
    sql += QStringLiteral(" ORDER BY P.cdPessoa LIMIT 1");
    Consulta q(conexao(), sql);
    q.param(QStringLiteral("documento"), digitos);
    q.paramLista(QStringLiteral("l"), letras);
    q.executa();
    return getPessoa(primeiroCodigo(q));
}

TPessoa TDAOPessoa::getPessoaPorNome(const QString& nome)
{
    // The whole name: the person of exactly that name, else one named alike but for case and
    // accents; of several, the smallest code.
    return getPessoa(zv::db::identifica(conexao(), QStringLiteral("SELECT cdPessoa FROM Pessoa"), QStringLiteral("nmPessoa"),
                                        QStringLiteral("cdPessoa"), nome)
                         .toInt());
}

TPessoa TDAOPessoa::getPessoaPorTelefone(const QString& telefone)
{
    Consulta q(conexao(), QStringLiteral("SELECT P.nmPessoa, P.cdPessoa, P.Ser, %1 "
                                         "FROM Pessoa P INNER JOIN Telefone T ON P.cdPessoa = T.cdPessoa "
                                         "WHERE T.nmTelefone = :telefone ORDER BY P.cdPessoa LIMIT 1")
                              .arg(ColunasFormaDocumento));
    q.executa({{"telefone", telefone}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("Pessoa não encontrada"));
    TPessoa pessoa;
    pessoa.setnome(texto(q.valor(QStringLiteral("nmPessoa"))));
    pessoa.setcodigo(q.valor(QStringLiteral("cdPessoa")).toInt());
    pessoa.setCPF_CNPJ(texto(q.valor(QStringLiteral("CPF_CNPJ"))));
    pessoa.setisPessoaFisica(q.valor(QStringLiteral("isPessoaFisica")).toInt() == 1);
    pessoa.setendereco(TDAOEndereco::GetEnderecoPrincipal(pessoa.codigo()));
    pessoa.settipoPessoa(zv::dominio::tipoPessoaDaLetra(texto(q.valor(QStringLiteral("Ser")))));
    return pessoa;
}

QList<TPessoa> TDAOPessoa::getPessoas(const TTiposPessoas& pessoas)
{
    const QStringList letras = letrasExigidas(pessoas);
    Consulta q(conexao(), QStringLiteral("SELECT P.cdPessoa FROM Pessoa P WHERE P.Ser ") + zv::db::marcasIn(QStringLiteral("l"), letras.size())
                              + QStringLiteral(" ORDER BY P.cdPessoa"));
    q.paramLista(QStringLiteral("l"), letras);
    q.executa();
    QList<int> codigos;
    while (q.proxima())
        codigos << q.valor(0).toInt();
    QList<TPessoa> lista;
    for (int codigo : codigos)
        lista.append(getPessoa(codigo));
    return lista;
}

QList<TPessoaDelivery> TDAOPessoa::getPessoas(const TTiposPessoas& pessoas, bool /*isApp*/, const QString& nome)
{
    const QStringList letras = letrasExigidas(pessoas);
    QString sql = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P "
                                 "WHERE P.nmPessoa <> '' AND P.dsAtivo = 'S' AND P.Ser ")
        + zv::db::marcasIn(QStringLiteral("l"), letras.size());
    // Names that begin with the typed text, case- and accent-insensitive as every name search.
    const auto porNome = zv::db::filtroTexto(QStringLiteral("P.nmPessoa"), QStringLiteral("nmPessoa"), nome, zv::db::Busca::ComecaCom);
    if (!nome.isEmpty())
        sql += QStringLiteral(" AND ") + porNome.sql;
    sql += QStringLiteral(" ORDER BY P.cdPessoa");
    Consulta q(conexao(), sql);
    q.paramLista(QStringLiteral("l"), letras);
    if (!nome.isEmpty())
        porNome.vincula(q);
    q.executa();
    QList<TPessoaDelivery> lista;
    while (q.proxima()) {
        TPessoaDelivery p;
        p.setcodigo(q.valor(0).toInt());
        p.setnome(texto(q.valor(1)));
        lista.append(p);
    }
    return lista;
}

QList<TPessoa> TDAOPessoa::getPessoasParaSincronizacao(const TTiposPessoas& pessoas, const QString& situacao)
{
    const QStringList letras = letrasExigidas(pessoas);
    Consulta q(conexao(), QStringLiteral("SELECT S.cdPessoa, S.cdImportacao, S.Flag, P.nmPessoa "
                                         "FROM SINCRONIZACliente S LEFT JOIN Pessoa P ON S.cdPessoa = P.cdPessoa "
                                         "WHERE S.enviadoParaWs = 0 AND P.Ser %1 AND P.dsAtivo = :dsAtivo "
                                         "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa NULLS FIRST")
                              .arg(zv::db::marcasIn(QStringLiteral("l"), letras.size())));
    q.paramLista(QStringLiteral("l"), letras);
    // "A" lists the active persons, any other value the inactive ones.
    q.param(QStringLiteral("dsAtivo"), situacao == QLatin1String("A") ? QStringLiteral("S") : QStringLiteral("N"));
    q.executa();
    struct Linha {
        int cdPessoa;
        int cdImportacao;
        QString flag;
    };
    QList<Linha> linhas;
    while (q.proxima())
        linhas.append({q.valor(0).toInt(), q.valor(1).toInt(), texto(q.valor(2))});
    QList<TPessoa> lista;
    for (const Linha& l : linhas) {
        // A deleted person ("E") travels as an empty person with its flag and import code.
        TPessoa p = l.flag == QLatin1String("E") ? TPessoa() : getPessoa(l.cdPessoa);
        p.setflag(l.flag);
        p.setcdImportacao(l.cdImportacao);
        lista.append(p);
    }
    return lista;
}

int TDAOPessoa::GetUltimoCodigoPessoa()
{
    return zv::db::escalar(conexao(), QStringLiteral("SELECT COALESCE(MAX(cdPessoa), 0) + 1 FROM Pessoa")).toInt();
}

void TDAOPessoa::SalvarPessoa(TPessoa& pessoa) { salvar(pessoa, nullptr); }
void TDAOPessoa::SalvarPessoa(TCliente& cliente) { salvar(cliente, &cliente); }
void TDAOPessoa::AlterarPessoa(TPessoa& pessoa) { alterar(pessoa, nullptr); }
void TDAOPessoa::AlterarPessoa(TCliente& cliente) { alterar(cliente, &cliente); }

bool TDAOPessoa::inativarPessoaporCodigo(int cdPessoa, int cdOperador)
{
    return zv::dominio::semFalha([&] {
        // The change and its log row together: false means nothing changed.
        zv::db::Transacao t(conexao());
        zv::dominio::grava(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = :codigo"),
                           {{"codigo", cdPessoa}});
        // Stamped with the server's date and time, as every event-log row.
        TNEGLoja::SalvaLogEventos(QStringLiteral("Alteração de Cliente"), QString::number(cdPessoa), QString(),
                                  zv::Currency(), cdOperador, QStringLiteral("1"));
        t.confirma();
        return true;
    });
}
