#include "domain/pessoas/DAOPessoa.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QStringList>

namespace {

// Binds every value of the map by its name and runs the statement.
void executaPapel(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores)
{
    zv::db::Consulta q(db, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key(), it.value());
    q.executa();
}

QString sqlDaEscrita(TDAOPessoa::Escrita escrita)
{
    using E = TDAOPessoa::Escrita;
    switch (escrita) {
    case E::ComissaoAtacado:
        return QStringLiteral("UPDATE Pessoa SET vlComAtacado = :ATACADO WHERE cdPessoa = :CDPESSOA");
    case E::PessoaTransportadora:
        return QStringLiteral(
            "UPDATE Pessoa SET dsAtivo = :ATIVO, nmPessoa = :NOME, Existir = :EXISTIR, dsEmail = :EMAIL, dsEmailNFe = :MAIL, "
            "dsMemo = :MEMO, dsHomePage = :HOMEPAGE WHERE cdPessoa = :CD");
    case E::PessoaFornecedor:
        return QStringLiteral(
            "UPDATE Pessoa SET dsAtivo = :DSATIVO, nmPessoa = :NMPESSOA, dsEmailNFe = :DSEMAILNFE, dsMemo = :DSMEMO, "
            "dsHomePage = :DSHOMEPAGE, Existir = :EXISTIR, vlComissao = :COMISSAO, dsEmail = :DSEMAIL, "
            "dsIndIEDest = :dsIndIEDest WHERE cdPessoa = :CDPESSOA");
    case E::PessoaCredor:
        return QStringLiteral(
            "UPDATE Pessoa SET dsAtivo = :ATIVO, nmPessoa = :NOME, dsEmail = :EMAIL, dsMemo = :MEMO, "
            "dsHomePage = :HOMEPAGE, Existir = :EXISTIR, dsEmailNFe = :MAIL WHERE cdPessoa = :CD");
    case E::PessoaFilial:
        return QStringLiteral("UPDATE Pessoa SET nmPessoa = :NMPESSOA, dsHomePage = :DSHOMEPAGE, "
                              "Existir = :EXISTIR, dsEmail = :DSEMAIL, dsEmailNFe = :DSEMAILNFE "
                              "WHERE cdPessoa = :CDPESSOA");
    case E::PessoaMedico:
        // The role and the kind stay as created.
        return QStringLiteral(
            "UPDATE Pessoa SET dsAtivo = :DSATIVO, nmPessoa = :NMPESSOA, dtCadastro = :DTCADASTRO, dsEmail = :DSEMAIL, "
            "dsMemo = :DSMEMO, dsHomePage = NULL, dtAlteracao = :DTALTERACAO, dsUsuario = :DSUSUARIO "
            "WHERE cdPessoa = :CDPESSOA AND Ser IN ('M', 'X')");
    case E::PessoaProfissional:
        return QStringLiteral(
            "UPDATE Pessoa SET dsAtivo = :DSATIVO, nmPessoa = :NMPESSOA, dtCadastro = :DTCADASTRO, dsEmail = :DSEMAIL, "
            "dsMemo = :DSMEMO, dtAlteracao = :DTALTERACAO, dsUsuario = :DSUSUARIO, vlComissao = :COMISSAO, "
            "dsHomePage = :DSHOMEPAGE, Existir = :EXISTIR WHERE cdPessoa = :CDPESSOA");
    case E::PessoaFuncionario:
        return QStringLiteral(
            "UPDATE Pessoa SET nmPessoa = :NMPESSOA, vlComissao = :VLCOMISSAO, vlComAtacado = :VLCOMATACADO, "
            "dsAtivo = :DSATIVO, dtAlteracao = :DTALTERACAO, dsUsuario = :DSUSUARIO WHERE cdPessoa = :CDPESSOA");
    case E::NomeConvenio:
        return QStringLiteral("UPDATE Pessoa SET nmPessoa = :nmPessoa, dtAlteracao = :DATA WHERE cdPessoa = :cdPessoa");
    case E::AvaliacaoFornecedorNova:
        return QStringLiteral(
            "UPDATE Pessoa SET Ser = 'F', nrAtendimento = :ATENDIMENTO, nrCompetitividade = :COMPETITIVIDADE, "
            "nrQualidade = :QUALIDADE, nrPontualidade = :PONTUALIDADE, nrConformidade = :CONFORMIDADE, "
            "nrClassificacao = :NRCLASSE, dsClassificacao = :DSCLASSE, nrAtend = :ATEND, nrPont = :PONT, "
            "nrQual = :QUAL WHERE cdPessoa = :CODIGO");
    case E::AvaliacaoFornecedor:
        // The five criteria always apply on the page ("s").
        return QStringLiteral(
            "UPDATE Pessoa SET Ser = 'F', dsAtendimento = 's', dsCompetitividade = 's', dsQualidade = 's', "
            "dsPontualidade = 's', dsConformidade = 's', nrClassificacao = :NRCLASSE, "
            "dsClassificacao = :DSCLASSE, nrAtendimento = :ATENDIMENTO, nrCompetitividade = :COMPETITIVIDADE, "
            "nrQualidade = :QUALIDADE, nrPontualidade = :PONTUALIDADE, nrConformidade = :CONFORMIDADE, "
            "nrAtend = :ATEND, nrPont = :PONT, nrQual = :QUAL WHERE cdPessoa = :CODIGO");
    case E::FisicaTransportadora:
        // An older carrier may lack its natural row: the change then creates it.
        return QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dsNaturalidade) "
                              "VALUES (:CD, :CPF, :RG, :NATURALIDADE) ON CONFLICT (cdPessoa) DO UPDATE "
                              "SET dsCpf = excluded.dsCpf, dsIdentidade = excluded.dsIdentidade, "
                              "dsNaturalidade = excluded.dsNaturalidade");
    case E::FisicaTransportadoraData:
        return QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, dsNaturalidade) "
                              "VALUES (:CD, :CPF, :RG, :NASCIMENTO, :NATURALIDADE) ON CONFLICT (cdPessoa) DO UPDATE "
                              "SET dsCpf = excluded.dsCpf, dsIdentidade = excluded.dsIdentidade, "
                              "dtNascimento = excluded.dtNascimento, dsNaturalidade = excluded.dsNaturalidade");
    case E::JuridicaTransportadora:
        return QStringLiteral(
            "INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, nmContato, dsTelefContato, dsRamalContato) "
            "VALUES (:CD, :CGC, :INSCRICAO, :RAZAO, :CONTATO, :TELCONTATO, :RAMAL) ON CONFLICT (cdPessoa) DO UPDATE "
            "SET CGC = excluded.CGC, dsInscricaoEstadual = excluded.dsInscricaoEstadual, nmRazao = excluded.nmRazao, "
            "nmContato = excluded.nmContato, dsTelefContato = excluded.dsTelefContato, dsRamalContato = excluded.dsRamalContato");
    case E::FisicaFuncionario:
        // The columns the employee screen does not show keep their values.
        return QStringLiteral(
            "INSERT INTO P_Fisica (cdPessoa, dtNascimento, dsNaturalidade, dsCpf, dsIdentidade) "
            "VALUES (:CDPESSOA, :DTNASCIMENTO, :DSNATURALIDADE, :DSCPF, :DSIDENTIDADE) "
            "ON CONFLICT (cdPessoa) DO UPDATE SET dtNascimento = excluded.dtNascimento, "
            "dsNaturalidade = excluded.dsNaturalidade, dsCpf = excluded.dsCpf, dsIdentidade = excluded.dsIdentidade");
    case E::EnderecoFuncionario:
        return QStringLiteral(
            "INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsComplemento, dsCep, dsBairro, dsUf, dsCidade) "
            "VALUES (:CDPESSOA, :CDENDERECO, :NMLOGRADOURO, :DSCOMPLEMENTO, :DSCEP, :DSBAIRRO, :DSUF, :DSCIDADE) "
            "ON CONFLICT (cdPessoa) DO UPDATE SET nmLogradouro = excluded.nmLogradouro, "
            "dsComplemento = excluded.dsComplemento, dsCep = excluded.dsCep, dsBairro = excluded.dsBairro, "
            "dsUf = excluded.dsUf, dsCidade = excluded.dsCidade");
    case E::EnderecoTransportadora:
        // Updated in place: the address's other columns stay.
        return QStringLiteral(
            "UPDATE Endereco SET nmLogradouro = :ENDERECO, dsComplemento = :COMPLEMENTO, dsCep = :CEP, dsBairro = :BAIRRO, "
            "cdMunicipio = :CDMUNICIPIO, dsCidade = :CIDADE, dsUf = :UF, nrNumero = :NRNUMERO WHERE cdPessoa = :CD");
    case E::InsereTransportadora:
        return QStringLiteral("INSERT INTO Transportadora (cdPessoa, dsRNTC) VALUES (:CD, :DSRNTC)");
    case E::AlteraTransportadora:
        return QStringLiteral("UPDATE Transportadora SET dsRNTC = :DSRNTC WHERE cdPessoa = :CDPESSOA");
    case E::InsereDiversos:
        return QStringLiteral("INSERT INTO Diversos (cdPessoa) VALUES (:CDPESSOA)");
    case E::InsereFilial:
        return QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (:CD)");
    case E::InsereProfissional:
        return QStringLiteral("INSERT INTO Profissional (cdPessoa) VALUES (:CDPESSOA) ON CONFLICT DO NOTHING");
    case E::InsereFuncionario:
        return QStringLiteral(
            "INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario, vlSalario, dtDemissao, nmMae, nmPai, dsInss, dsIss, "
            "dsCarTrab, dsEstCivil, dtAdmissao, vlDesconto, cdSetor, obs) VALUES (:CDPESSOA, :CDCARGO, :NMFUNCIONARIO, "
            ":VLSALARIO, :DTDEMISSAO, :NMMAE, :NMPAI, :DSINSS, :DSISS, :DSCARTRAB, :DSESTCIVIL, :DTADMISSAO, :VLDESCONTO, "
            ":CDSETOR, :OBS)");
    case E::TransfereVendedor:
        return QStringLiteral("UPDATE Cliente SET cdPessoa_1 = :COD1 WHERE cdPessoa_1 = :COD2");
    case E::PessoaCartao:
        return QStringLiteral("UPDATE Pessoa SET nmPessoa = :NMPESSOA, dsAtivo = :DSATIVO WHERE cdPessoa = :CDPESSOA AND Ser = 'T'");
    case E::PessoaAdmCartao:
        return QStringLiteral(
            "UPDATE Pessoa SET dsAtivo = :DSATIVO, nmPessoa = :NMPESSOA, dtCadastro = :DTCADASTRO, dsEmail = :DSEMAIL, "
            "dsMemo = :DSMEMO, dtAlteracao = :DTALTERACAO, dsUsuario = :DSUSUARIO, dsHomePage = :DSHOMEPAGE, Existir = 'J' "
            "WHERE cdPessoa = :CDPESSOA AND Ser = 'A'");
    case E::JuridicaAdmCartao:
        // Only the two columns the administrator screen shows: the others stay as stored.
        return QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao) VALUES (:CDPESSOA, :CGC, :NMRAZAO) "
                              "ON CONFLICT (cdPessoa) DO UPDATE SET CGC = excluded.CGC, nmRazao = excluded.nmRazao");
    case E::EnderecoAdmCartao:
        return QStringLiteral(
            "INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, dsBairro, dsCep, dsUf, "
            "dsCidade, cdMunicipio) VALUES (:CDPESSOA, :CDENDERECO, :ENDERECO, :NUMERO, :COMPLEMENTO, :BAIRRO, :CEP, :UF, "
            ":CIDADE, :CDMUNICIPIO) ON CONFLICT (cdPessoa) DO UPDATE SET nmLogradouro = excluded.nmLogradouro, "
            "nrNumero = excluded.nrNumero, dsComplemento = excluded.dsComplemento, dsBairro = excluded.dsBairro, "
            "dsCep = excluded.dsCep, dsUf = excluded.dsUf, dsCidade = excluded.dsCidade, cdMunicipio = excluded.cdMunicipio");
    }
    throw zv::Erro(QStringLiteral("Gravação de pessoa desconhecida."));
}

// The role tables whose row goes with its person.
const QStringList TabelasPapel{QStringLiteral("Cliente"),        QStringLiteral("Fornecedor"),
                               QStringLiteral("Funcionario"),    QStringLiteral("Transportadora"),
                               QStringLiteral("Diversos"),       QStringLiteral("Profissional"),
                               QStringLiteral("Filial")};

} // namespace

void TDAOPessoa::grava(const QSqlDatabase& db, Escrita escrita, const QVariantMap& valores)
{
    executaPapel(db, sqlDaEscrita(escrita), valores);
}

void TDAOPessoa::apagaPapel(const QSqlDatabase& db, const QString& tabela, int cdPessoa)
{
    if (!TabelasPapel.contains(tabela))
        throw zv::Erro(QStringLiteral("Tabela de pessoa desconhecida: %1").arg(tabela));
    // The table is one of the fixed names above; the code is bound.
    zv::db::executa(db, QStringLiteral("DELETE FROM %1 WHERE cdPessoa = :CD").arg(tabela), {{"CD", cdPessoa}});
}

void TDAOPessoa::apagaConvenio(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = :cdPessoa"), {{"cdPessoa", cdPessoa}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Pessoa WHERE Ser = 'V' AND cdPessoa = :CDPESSOA"), {{"CDPESSOA", cdPessoa}});
}

void TDAOPessoa::gravaCliente(const QSqlDatabase& db, bool novo, bool comContrato, const QVariantMap& valores)
{
    const QString colunas = QStringLiteral(
        "cdCodigo = :CDCODIGO, dsPublicoPrivado = :DSPUBLICOPRIVADO, dsLimCredito = :DSLIMCREDITO, "
        "nrDiaVenc = :NRDIAVENC, nrDiaVenc2 = :NRDIAVENC2, cdRegiao = :CDREGIAO, cdTabelaPreco = :CDTABELAPRECO, "
        "cdPessoa_1 = :CDPESSOA_1, dsMotivo = :DSMOTIVO, dsAtacado = :DSATACADO, dsRestricao = :DSRESTRICAO, "
        "dsLocalizacao = :DSLOCAL, dsPrevenda = :DSPREVENDA, vlDescVista = :DESCVIST, vlDescPrazo = :DESCPRAZO, "
        "dsVista = :DSVISTA, nrCartao = :NRCARTAO, dsInscricaoMunicipal = :DSINSCRICAOMUNICIPAL, DSISENTO = :DSISENTO, "
        "dsIndIEDest = :dsIndIEDest, cdMatriz = :cdMatriz, dsFaturaUnica = :dsFaturaUnica, naoEmiteBoleto = :naoEmiteBoleto");
    // The contract columns, where contracts are kept, follow the others in the same statement.
    QString lista, marcas, atribuicoes;
    if (comContrato) {
        static const char* const contrato[] = {"dsContrato",     "dtInicio", "dtFim",    "nrVisitas", "tpStatus",
                                               "dsEquipamentos", "nrRamais", "dsOutros", "cdTecnico", "nrObjeto"};
        for (const char* c : contrato) {
            const QString nome = QString::fromLatin1(c);
            lista += QStringLiteral(", ") + nome;
            marcas += QStringLiteral(", :") + nome;
            atribuicoes += QStringLiteral(", %1 = :%1").arg(nome);
        }
    }
    executaPapel(db, novo
        ? QStringLiteral(
              "INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado, dsExcluir, dsLimCredito, nrDiaVenc, nrDiaVenc2, "
              "cdRegiao, cdTabelaPreco, cdPessoa_1, dsMotivo, dsAtacado, dsRestricao, dsLocalizacao, dsPrevenda, "
              "vlDescVista, vlDescPrazo, dsVista, nrCartao, dsInscricaoMunicipal, DSISENTO, dsIndIEDest, cdMatriz, "
              "dsFaturaUnica, naoEmiteBoleto%1) VALUES (:CDPESSOA, :CDCODIGO, :DSPUBLICOPRIVADO, 'S', :DSLIMCREDITO, "
              ":NRDIAVENC, :NRDIAVENC2, :CDREGIAO, :CDTABELAPRECO, :CDPESSOA_1, :DSMOTIVO, :DSATACADO, :DSRESTRICAO, "
              ":DSLOCAL, :DSPREVENDA, :DESCVIST, :DESCPRAZO, :DSVISTA, :NRCARTAO, :DSINSCRICAOMUNICIPAL, :DSISENTO, "
              ":dsIndIEDest, :cdMatriz, :dsFaturaUnica, :naoEmiteBoleto%2)")
              .arg(lista, marcas)
        : QStringLiteral("UPDATE Cliente SET ") + colunas + atribuicoes + QStringLiteral(" WHERE cdPessoa = :CDPESSOA"),
        valores);
}

void TDAOPessoa::retiraIsencaoClientes(const QSqlDatabase& db)
{
    zv::db::executa(db, QStringLiteral("UPDATE Cliente SET DSISENTO = :isento"), {{"isento", 0}});
}

void TDAOPessoa::gravaFornecedor(const QSqlDatabase& db, bool novo, const QVariantMap& valores)
{
    executaPapel(db, novo
        ? QStringLiteral(
              "INSERT INTO Fornecedor (cdPessoa, TipoFreteFornecedor, DescontoMaxPFisica, DescontoMaxPJuridica, nrIR, nrTR, "
              "dsFlag, dsFormaPagamento) VALUES (:CDPESSOA, :FRETE, :DESCFIS, :DESCJUR, :NRIR, :NRTR, :DSFLAG, :FORMAPGTO)")
        : QStringLiteral(
              "UPDATE Fornecedor SET dsFlag = :DSFLAG, nrIR = :NRIR, nrTR = :NRTR, dsFormaPagamento = :FORMAPGTO, "
              "DescontoMaxPFisica = :DESCFIS, DescontoMaxPJuridica = :DESCJUR, TipoFreteFornecedor = :FRETE "
              "WHERE cdPessoa = :CDPESSOA"),
        valores);
}

void TDAOPessoa::alteraFuncionario(const QSqlDatabase& db, const QVariantMap& valores)
{
    QString sql = QStringLiteral(
        "UPDATE Funcionario SET cdCargo = :CDCARGO, nmFuncionario = :NMFUNCIONARIO, nmMae = :NMMAE, nmPai = :NMPAI, "
        "dsInss = :DSINSS, dsIss = :DSISS, dtDemissao = :DTDEMISSAO, vlSalario = :VLSALARIO, dsCarTrab = :DSCARTRAB, "
        "dsEstCivil = :DSESTCIVIL, dtAdmissao = :DTADMISSAO, obs = :OBS");
    if (valores.contains(QStringLiteral("VLDESCONTO")))
        sql += QStringLiteral(", vlDesconto = :VLDESCONTO");
    if (valores.contains(QStringLiteral("CDSETOR")))
        sql += QStringLiteral(", cdSetor = :CDSETOR");
    sql += QStringLiteral(" WHERE cdPessoa = :CDPESSOA");
    executaPapel(db, sql, valores);
}

void TDAOPessoa::inativaClientesSemMovimento(const QSqlDatabase& db, const QDate& corte)
{
    zv::db::executa(db, QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = 'N' WHERE Ser = 'C' AND dtCadastro <= :DATA2 AND cdPessoa NOT IN "
        "(SELECT cdPessoa FROM Lancto WHERE dtEmissao >= :DATA1 AND cdPessoa IN (SELECT cdPessoa FROM Lancto))"),
        {{"DATA1", corte}, {"DATA2", corte}});
}

void TDAOPessoa::inativaFornecedoresSemMovimento(const QSqlDatabase& db, const QDate& corte)
{
    zv::db::executa(db, QStringLiteral(
        "UPDATE Pessoa SET dsAtivo = 'N' WHERE Ser = 'F' AND cdPessoa NOT IN (SELECT cdPessoa FROM Lancto WHERE dtEmissao >= :DATA1)"),
        {{"DATA1", corte}});
}
