#include "people/transportadoras/GravacaoTransportadora.h"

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

using T = TRespostaPessoa::Tipo;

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
    zv::db::Consulta q(db, comNascimento
        ? QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade) "
                         "VALUES (:CD, :CPF, :RG, :NASCIMENTO, :NATURALIDADE) ON CONFLICT (cdPessoa) DO UPDATE "
                         "SET dsCpf = excluded.dsCpf, dsIdentidade = excluded.dsIdentidade, "
                         "dtNascimento = excluded.dtNascimento, dsNaturalidade = excluded.dsNaturalidade")
        : QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dsNaturalidade) "
                         "VALUES (:CD, :CPF, :RG, :NATURALIDADE) ON CONFLICT (cdPessoa) DO UPDATE "
                         "SET dsCpf = excluded.dsCpf, dsIdentidade = excluded.dsIdentidade, "
                         "dsNaturalidade = excluded.dsNaturalidade"));
    if (comNascimento)
        q.param(QStringLiteral("NASCIMENTO"), nascimento);
    q.executa({{"CD", cdPessoa},
               {"CPF", texto(digitos(f.dsCpf), 11)},
               {"RG", texto(f.dsIdentidade, 20)},
               {"NATURALIDADE", texto(f.dsNaturalidade, 35)}});
}

// The legal row of a carrier that stays legal; the state registration is written trimmed.
void atualizaJuridica(const QSqlDatabase& db, int cdPessoa, const TDadosJuridica& j)
{
    zv::db::executa(db, QStringLiteral(
        "INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, dsTelefContato, dsRamalContato) "
        "VALUES (:CD, :CGC, :INSCRICAO, :RAZAO, :CONTATO, :TELCONTATO, :RAMAL) ON CONFLICT (cdPessoa) DO UPDATE "
        "SET CGC = excluded.CGC, dsInscricaoEstadual = excluded.dsInscricaoEstadual, nmRazao = excluded.nmRazao, "
        "nmContato = excluded.nmContato, dsTelefContato = excluded.dsTelefContato, dsRamalContato = excluded.dsRamalContato"),
        {{"CD", cdPessoa},
         {"CGC", texto(digitos(j.CGC), 14)},
         {"INSCRICAO", texto(j.dsInscricaoEstadual.trimmed(), 14)},
         {"RAZAO", texto(j.nmRazao, 100)},
         {"CONTATO", texto(j.nmContato, 35)},
         {"TELCONTATO", texto(j.dsTelefContato, 15)},
         {"RAMAL", texto(j.dsRamalContato, 4)}});
}

// The person's own columns a change writes: the registration date and the phones stay.
void alteraPessoaTransportadora(const QSqlDatabase& db, int cdPessoa, const TDadosPessoa& p)
{
    zv::db::executa(db, QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = :ATIVO, nmPessoa = :NOME, Existir = :EXISTIR, dsEmail = :EMAIL, dsEmailNFe = :MAIL, "
        "dsMemo = :MEMO, dsHomePage = :HOMEPAGE WHERE cdPessoa = :CD"),
        {{"ATIVO", p.ativo ? QStringLiteral("S") : QStringLiteral("N")},
         {"NOME", texto(p.nmPessoa, 40)},
         {"EXISTIR", p.Existir},
         {"EMAIL", texto(p.dsEmail.toLower(), 60)},
         {"MAIL", texto(p.dsEmailNFe.toLower(), 60)},
         {"MEMO", texto(p.dsMemo, 1 << 30)},
         {"HOMEPAGE", texto(p.dsHomePage, 60)},
         {"CD", cdPessoa}});
}

// The address row is updated in place (its other columns stay); an address abroad (state "EX")
// keeps the municipality code "9999999".
void alteraEndereco(const QSqlDatabase& db, int cdPessoa, const TEnderecoPessoa& e)
{
    const bool exterior = e.dsUf == QLatin1String("EX");
    zv::db::executa(db, QStringLiteral(
        "UPDATE Endereco SET nmLogradouro = :ENDERECO, dsComplemento = :COMPLEMENTO, dsCep = :CEP, dsBairro = :BAIRRO, "
        "cdMunicipio = :CDMUNICIPIO, dsCidade = :CIDADE, dsUf = :UF, nrNumero = :NRNUMERO WHERE cdPessoa = :CD"),
        {{"ENDERECO", texto(e.nmLogradouro, 40)},
         {"COMPLEMENTO", texto(e.dsComplemento, 20)},
         {"CEP", texto(digitos(e.dsCep), 8)},
         {"BAIRRO", texto(e.dsBairro, 30)},
         {"CDMUNICIPIO", exterior ? QStringLiteral("9999999") : texto(e.cdMunicipio, 10)},
         {"CIDADE", texto(e.dsCidade, 40)},
         {"UF", texto(e.dsUf, 2)},
         {"NRNUMERO", texto(e.nrNumero, 10)},
         {"CD", cdPessoa}});
}

} // namespace

bool exigeRazaoSocial(const TDadosTransportadora& d) { return d.ehJuridica() && spedAtivo(); }

TRespostaPessoa verifica(TDadosTransportadora& d)
{
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(T::Aviso, QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica!"),
                        QStringLiteral("RgPessoaD"));
    if (auto r = verificaDocumento(d, QStringLiteral("CNPJ inválido redigite ou deixe em branco!"),
                                   QStringLiteral("CPF invalido redigite ou deixe em branco!"));
        !r.ok())
        return r;
    if (!d.ehJuridica() && !digitos(d.fisica.dtNascimento).isEmpty()
        && !QDate::fromString(d.fisica.dtNascimento, QStringLiteral("dd/MM/yyyy")).isValid()) {
        // A date typed in part would be lost (or fail the whole write): it is typed again or emptied.
        return resposta(T::Aviso, QStringLiteral("Data de nascimento inválida!"), QStringLiteral("MskNascimento"));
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
            d.cdPessoa = novoCodigo(db);
            inserePessoa(db, d.cdPessoa, QStringLiteral("P"), d.pessoa);
            gravaFisicaJuridica(db, d.cdPessoa, d.pessoa.Existir, fisicaDe(d), d.juridica);
            zv::db::executa(db, QStringLiteral("INSERT INTO Transportadora (cdPessoa, dsRNTC) VALUES (:CD, :DSRNTC)"),
                            {{"CD", d.cdPessoa}, {"DSRNTC", texto(d.dsRNTC, 12)}});
            registraEvento(db, QStringLiteral("Cadastro de transportadora"), d.cdPessoa);
            gravaEndereco(db, d.cdPessoa, d.endereco);
            TTelefonePessoa telefone = d.telefone;
            telefone.dsTelefone.clear(); // the carrier's first phone has no kind
            insereTelefone(db, d.cdPessoa, telefone);
        },
        QStringLiteral("Não foi possivel salvar os dados!"), QStringLiteral("Inclusão Ok!"));
}

TRespostaPessoa altera(const TDadosTransportadora& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            if (d.ehJuridica() != d.juridicaAntes)
                gravaFisicaJuridica(db, d.cdPessoa, d.pessoa.Existir, fisicaDe(d), d.juridica);
            else if (d.ehJuridica())
                atualizaJuridica(db, d.cdPessoa, d.juridica);
            else
                atualizaFisica(db, d.cdPessoa, d.fisica);
            alteraPessoaTransportadora(db, d.cdPessoa, d.pessoa);
            zv::db::executa(db, QStringLiteral("UPDATE Transportadora SET dsRNTC = :DSRNTC WHERE cdPessoa = :CDPESSOA"),
                            {{"DSRNTC", texto(d.dsRNTC, 12)}, {"CDPESSOA", d.cdPessoa}});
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
