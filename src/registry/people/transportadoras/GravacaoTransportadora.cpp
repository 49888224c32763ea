#include "people/transportadoras/GravacaoTransportadora.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "people/pessoas/GravacaoPessoa.h"

#include <QDate>
#include <QList>
#include <utility>

namespace zv::cadastros {

using namespace pessoas;

namespace transportadoras {

namespace {

// The natural row as the carrier's page gives it (the page has no natural state registration).
TDadosFisica fisicaDe(const TDadosTransportadora& d)
{
    TDadosFisica f = d.fisica;
    f.dsInscricaoEstadual.clear();
    return f;
}

// The natural row of a carrier that stays natural. A birth date field without any digit leaves
// the stored date as it is; a typed one must be a whole date.
void atualizaFisica(const QSqlDatabase& db, int cdPessoa, const TDadosFisica& f)
{
    const bool comNascimento = !digitos(f.dtNascimento).isEmpty();
    QDate nascimento;
    if (comNascimento) {
        nascimento = QDate::fromString(f.dtNascimento, QStringLiteral("dd/MM/yyyy"));
        if (!nascimento.isValid())
            throw zv::Erro(QStringLiteral("Data de nascimento inválida: ") + f.dtNascimento);
    }
    // An older carrier may lack its natural row: the change then creates it.
    QVariantMap valores{{QStringLiteral("CD"), cdPessoa},
                        {QStringLiteral("CPF"), texto(digitos(f.dsCpf), 11)},
                        {QStringLiteral("RG"), texto(f.dsIdentidade, 20)},
                        {QStringLiteral("NATURALIDADE"), texto(f.dsNaturalidade, 35)}};
    if (comNascimento)
        valores.insert(QStringLiteral("NASCIMENTO"), nascimento);
    TDAOPessoa::grava(db, comNascimento ? TDAOPessoa::Escrita::FisicaTransportadoraData
                                        : TDAOPessoa::Escrita::FisicaTransportadora,
                      valores);
}

// The legal row of a carrier that stays legal; the state registration is written trimmed.
void atualizaJuridica(const QSqlDatabase& db, int cdPessoa, const TDadosJuridica& j)
{
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::JuridicaTransportadora,
                      {{QStringLiteral("CD"), cdPessoa},
                       {QStringLiteral("CGC"), texto(digitos(j.CGC), 14)},
                       {QStringLiteral("INSCRICAO"), texto(j.dsInscricaoEstadual.trimmed(), 14)},
                       {QStringLiteral("RAZAO"), texto(j.nmRazao, 100)},
                       {QStringLiteral("CONTATO"), texto(j.nmContato, 35)},
                       {QStringLiteral("TELCONTATO"), texto(j.dsTelefContato, 15)},
                       {QStringLiteral("RAMAL"), texto(j.dsRamalContato, 4)}});
}

// The person's own columns a change writes: the registration date and the phones stay.
void alteraPessoaTransportadora(const QSqlDatabase& db, int cdPessoa, const TDadosPessoa& p)
{
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::PessoaTransportadora,
                      {{QStringLiteral("ATIVO"), p.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                       {QStringLiteral("NOME"), texto(p.nmPessoa, 40)},
                       {QStringLiteral("EXISTIR"), p.Existir},
                       {QStringLiteral("EMAIL"), texto(p.dsEmail.toLower(), 60)},
                       {QStringLiteral("MAIL"), texto(p.dsEmailNFe.toLower(), 60)},
                       {QStringLiteral("MEMO"), texto(p.dsMemo, 1 << 30)},
                       {QStringLiteral("HOMEPAGE"), texto(p.dsHomePage, 60)},
                       {QStringLiteral("CD"), cdPessoa}});
}

// The address row is updated in place (its other columns stay); an address abroad (state "EX")
// keeps the municipality code "9999999".
void alteraEndereco(const QSqlDatabase& db, int cdPessoa, const TEnderecoPessoa& e)
{
    const bool exterior = e.dsUf == QLatin1String("EX");
    TDAOPessoa::grava(db, TDAOPessoa::Escrita::EnderecoTransportadora,
                      {{QStringLiteral("ENDERECO"), texto(e.nmLogradouro, 40)},
                       {QStringLiteral("COMPLEMENTO"), texto(e.dsComplemento, 20)},
                       {QStringLiteral("CEP"), texto(digitos(e.dsCep), 8)},
                       {QStringLiteral("BAIRRO"), texto(e.dsBairro, 30)},
                       {QStringLiteral("CDMUNICIPIO"), exterior ? QStringLiteral("9999999") : texto(e.cdMunicipio, 10)},
                       {QStringLiteral("CIDADE"), texto(e.dsCidade, 40)},
                       {QStringLiteral("UF"), texto(e.dsUf, 2)},
                       {QStringLiteral("NRNUMERO"), texto(e.nrNumero, 10)},
                       {QStringLiteral("CD"), cdPessoa}});
}


} // namespace

TFicha ficha()
{
    using O = OrigemCampo;
    return ficha::junta({{{"EdtNome", O::Lista, "Transportadora", campo::nome, Apara},
                          {"EdtHomePage", O::Lista, "dsHomePage", campo::homePage},
                          {"EdtEmail", O::Lista, "dsEmail", campo::email},
                          {"EdtMail", O::Lista, "dsEmailNFe", campo::emailNFe},
                          {"MmCliente", O::Lista, "dsMemo", campo::memo}},
                         ficha::endereco("Número"), ficha::documentosFisica(), ficha::documentosJuridica()});
}

bool exigeRazaoSocial(const TDadosTransportadora& d) { return d.ehJuridica() && spedAtivo(); }

TRespostaPessoa verifica(TDadosTransportadora& d)
{
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(TipoResposta::Aviso, QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica!"),
                        QStringLiteral("RgPessoaD"));
    if (auto r = verificaDocumento(d, QStringLiteral("CNPJ inválido redigite ou deixe em branco!"),
                                   QStringLiteral("CPF invalido redigite ou deixe em branco!"));
        !r.ok())
        return r;
    if (!d.ehJuridica() && !digitos(d.fisica.dtNascimento).isEmpty()
        && !QDate::fromString(d.fisica.dtNascimento, QStringLiteral("dd/MM/yyyy")).isValid()) {
        // A date typed in part would be lost (or fail the whole write): it is typed again or emptied.
        return resposta(TipoResposta::Aviso, QStringLiteral("Data de nascimento inválida!"), QStringLiteral("MskNascimento"));
    }

    if (auto r = verificaCidade(d); !r.ok())
        return r;

    QList<std::pair<QString, const char*>> obrigatorios{{d.pessoa.nmPessoa, "EdtNome"}, {d.endereco.dsUf, "CbxEstado"}};
    if (exigeRazaoSocial(d))
        obrigatorios.append({d.juridica.nmRazao, "EdtRazao"});
    return verificaObrigatorios(obrigatorios);
}

TRespostaPessoa inclui(TDadosTransportadora& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            TTelefonePessoa telefone = d.telefone;
            telefone.dsTelefone.clear(); // the carrier's first phone has no kind
            d.cdPessoa = TDAOPessoa::incluiPessoa(
                db, {QStringLiteral("P"), d.pessoa, fisicaDe(d), d.juridica, d.endereco, {telefone}});
            TDAOPessoa::grava(db, TDAOPessoa::Escrita::InsereTransportadora,
                              {{QStringLiteral("CD"), d.cdPessoa}, {QStringLiteral("DSRNTC"), texto(d.dsRNTC, 12)}});
            registraEvento(db, QStringLiteral("Cadastro de transportadora"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel salvar os dados!"), QStringLiteral("Inclusão Ok!"));
}

TRespostaPessoa altera(const TDadosTransportadora& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            if (d.ehJuridica() != d.juridicaAntes)
                TDAOPessoa::gravaFisicaJuridica(db, d.cdPessoa, d.pessoa.Existir, fisicaDe(d), d.juridica);
            else if (d.ehJuridica())
                atualizaJuridica(db, d.cdPessoa, d.juridica);
            else
                atualizaFisica(db, d.cdPessoa, d.fisica);
            alteraPessoaTransportadora(db, d.cdPessoa, d.pessoa);
            TDAOPessoa::grava(db, TDAOPessoa::Escrita::AlteraTransportadora,
                              {{QStringLiteral("DSRNTC"), texto(d.dsRNTC, 12)}, {QStringLiteral("CDPESSOA"), d.cdPessoa}});
            alteraEndereco(db, d.cdPessoa, d.endereco);
            registraEvento(db, QStringLiteral("Alteracão de transportadora"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel alterar os dados!"), QStringLiteral("Alteração Ok!"));
}

TRespostaPessoa exclui(int cdPessoa)
{
    const auto comPedidos = [cdPessoa](const QSqlDatabase& db) {
        return zv::db::escalar(db, QStringLiteral("SELECT cdTransp FROM PedidoCompra WHERE cdTransp = :CD LIMIT 1"),
                               {{"CD", cdPessoa}}).isNull()
            ? QString()
            : QStringLiteral("Esta Transportadora não poderá ser excluída pois possui pedidos de compra realizados "
                             "com a mesma!");
    };
    return excluiPessoa(cdPessoa, {.tabela = "Transportadora",
                                   .comLancamentos = QStringLiteral("Esta transportadora possui lançamentos e não "
                                                                    "poderá ser excluída!"),
                                   .campo = QStringLiteral("EdtNome"),
                                   .outraRecusa = comPedidos,
                                   .evento = QStringLiteral("Exclusão de transportadora"),
                                   .falha = QStringLiteral("Você não pode excluir esta transportadora!"),
                                   .sucesso = QStringLiteral("Transportadora excluída com sucesso!")});
}

} // namespace transportadoras
} // namespace zv::cadastros
