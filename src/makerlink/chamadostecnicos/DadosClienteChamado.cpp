/*
 * Collects what is known of one customer into a single value through separate reads: the contract
 * type from the list module, then e-mail, address and documents, then the telephones, then
 * contract and equipment. The reads share nothing but the customer code, so one that finds no row
 * leaves its own fields empty and the following ones still run. Nothing is written to the
 * database.
 */
#include "makerlink/chamadostecnicos/DadosClienteChamado.h"

#include "makerlink/chamadostecnicos/ListaChamados.h"
#include "platform/db/Consulta.h"

namespace zv::chamadostecnicos {

DadosClienteChamado dadosClienteChamado(const QSqlDatabase& db, int cdPessoa)
{
    DadosClienteChamado d;
    d.tipoContrato = tipoContrato(db, cdPessoa);
    {
        // The natural person's identity or the company's name as Razao, its CPF or CNPJ, its state
        // registration as RG.
        zv::db::Consulta q(db);
        // The halves differ in the joined person table and in the document columns, which share
        // the aliases Razao, CPF and RG so that one reading code serves both. The inner joins drop
        // a customer who lacks an address or a customer row.
        q.prepara(QStringLiteral(
            "SELECT P.dsEmail, P.Existir, E.nmLogradouro, E.dsComplemento, E.dsCep, E.dsBairro, E.dsCidade, E.dsUf, "
            "F.dsIdentidade AS Razao, F.dsCpf AS CPF, F.dsInscricaoEstadual AS RG "
            "FROM Pessoa P JOIN Endereco E ON E.cdPessoa = P.cdPessoa JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
            "JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :CDPESSOA AND P.ser = 'C' "
            "UNION ALL "
            "SELECT P.dsEmail, P.Existir, E.nmLogradouro, E.dsComplemento, E.dsCep, E.dsBairro, E.dsCidade, E.dsUf, "
            "J.nmRazao AS Razao, J.CGC AS CPF, J.dsInscricaoEstadual AS RG "
            "FROM Pessoa P JOIN Endereco E ON E.cdPessoa = P.cdPessoa JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
            "JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :CDPESSOA_1 AND P.ser = 'C'"));
        // Each half of the union has its own placeholder, so the same code is bound twice.
        q.param(QStringLiteral("CDPESSOA"), cdPessoa).param(QStringLiteral("CDPESSOA_1"), cdPessoa).executa();
        if (q.proxima()) {
            const auto texto = [&q](const char* campo) { return q.valor(QString::fromLatin1(campo)).toString().trimmed(); };
            d.email = texto("dsEmail");
            d.logradouro = texto("nmLogradouro");
            d.complemento = texto("dsComplemento");
            d.cep = texto("dsCep");
            d.bairro = texto("dsBairro");
            d.cidade = texto("dsCidade");
            d.uf = texto("dsUf");
            const QString razao = texto("Razao");
            d.ieCpf = texto("CPF");
            // For "J" with a name filled in, RG (the state registration) is shown; otherwise Razao
            // is shown, which for a natural person is the identity document.
            d.cnpjRg = !razao.isEmpty() && texto("Existir") == QLatin1String("J") ? texto("RG") : razao;
        }
    }
    {
        zv::db::Consulta q(db);
        q.prepara(QStringLiteral("SELECT nmTelefone, dsTelefone FROM Telefone WHERE cdPessoa = :CODIGO ORDER BY cdTelefone"));
        q.param(QStringLiteral("CODIGO"), cdPessoa).executa();
        while (q.proxima())
            d.telefones << std::pair{q.valor(0).toString().trimmed(), q.valor(1).toString().trimmed()};
    }
    {
        zv::db::Consulta q(db);
        // Kept apart from the joined query above so that contract and equipment are filled even
        // for a customer without an address.
        q.prepara(QStringLiteral("SELECT dsEquipamentos, dtInicio, dtFim, dsContrato FROM Cliente WHERE cdPessoa = :CDPESSOA"));
        q.param(QStringLiteral("CDPESSOA"), cdPessoa).executa();
        // A NULL date comes out as an invalid QDate, so test isValid() before using the contract
        // period.
        if (q.proxima()) {
            d.equipamento = q.valor(0).toString().trimmed();
            d.inicioContrato = q.valor(1).toDate();
            d.fimContrato = q.valor(2).toDate();
            d.contrato = q.valor(3).toString().trimmed();
        }
    }
    return d;
}

} // namespace zv::chamadostecnicos
