/*
 * Reads suppliers by product or by code, works out the discount limit for a customer, and stores
 * new suppliers. Both reads share preencheBase for the common columns and raise the same error
 * when no row comes back; only the read by code adds the flag, documents and address. The insert
 * passes its new code to that fuller read, which is also how a failed insert becomes visible to
 * the caller.
 */
#include "domain/pessoas/DAOFornecedor.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/DAOEndereco.h"
#include "domain/pessoas/NovoFornecedor.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Marked noreturn so the compiler knows that the reads do not continue past a missing row.
[[noreturn]] void naoEncontrado()
{
    throw zv::Erro(QStringLiteral("Fornecedor não encontrado!"));
}

// A discount limit column (a percentage in double precision) as currency; null is zero.
zv::Currency desconto(const QVariant& v)
{
    // A null QVariant converts to 0.0, which is how an empty limit becomes zero.
    return zv::Currency::deDouble(v.toDouble());
}

// What both supplier reads fill from their row.
void preencheBase(TFornecedor& f, const Consulta& q)
{
    // Columns are fetched by name, so a field added here must be added to the SELECT of both
    // reads.
    f.setcodigo(q.valor(QStringLiteral("cdPessoa")).toInt());
    f.setnome(texto(q.valor(QStringLiteral("nmPessoa"))));
    f.setformaPagamento(texto(q.valor(QStringLiteral("dsFormaPagamento"))));
    f.setTipoFreteFornecedor(texto(q.valor(QStringLiteral("TipoFreteFornecedor"))));
    f.setdescontoMaximoPessoaFisica(desconto(q.valor(QStringLiteral("DescontoMaxPFisica"))));
    f.setdescontoMaximoPessoaJuridica(desconto(q.valor(QStringLiteral("DescontoMaxPJuridica"))));
}

} // namespace

TFornecedor TDAOFornecedor::getFornecedor(int codigoProduto)
{
    // The inner joins give no row for an unknown product and for one without a supplier; both end
    // in the same error.
    Consulta q(conexao(), QStringLiteral("SELECT F.DescontoMaxPFisica, F.DescontoMaxPJuridica, F.cdPessoa, P.nmPessoa, "
                                         "F.dsFormaPagamento, F.TipoFreteFornecedor "
                                         "FROM Produto PR INNER JOIN Fornecedor F ON F.cdPessoa = PR.cdPessoa "
                                         "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                                         "WHERE PR.cdProduto = :cdProduto"));
    q.executa({{"cdProduto", codigoProduto}});
    // This call also moves to the first row, so it must come before any value is read.
    if (!q.proxima())
        naoEncontrado();
    TFornecedor f;
    // The flag, documents and address are not selected here, so this object does not carry them.
    preencheBase(f, q);
    return f;
}

TFornecedor TDAOFornecedor::getFornecedorPorCodigo(int codigoFornecedor)
{
    // The document and state registration come from the half of the person's legal form.
    Consulta q(conexao(),
               QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, F.DescontoMaxPFisica, F.DescontoMaxPJuridica, "
                              "F.dsFormaPagamento, F.TipoFreteFornecedor, F.dsFlag, P.Existir, PJ.CGC, PJ.nmRazao, "
                              "PF.dsCpf, "
                              "CASE P.Existir WHEN 'J' THEN PJ.dsInscricaoEstadual ELSE PF.dsInscricaoEstadual END "
                              "AS dsInscricaoEstadual, "
                              "CASE P.Existir WHEN 'J' THEN PJ.CGC ELSE PF.dsCpf END AS CPF_CNPJ "
                              "FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                              "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa "
                              "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
                              "WHERE P.Ser = :ser AND P.cdPessoa = :cdPessoa"));
    // The Ser filter means that a Fornecedor row alone is not enough: the person must also have
    // the supplier's role letter. The left joins keep a supplier whose natural or legal part is
    // missing.
    q.executa({{"ser", zv::dominio::letraTipoPessoa(tpFornecedor)}, {"cdPessoa", codigoFornecedor}});
    if (!q.proxima())
        naoEncontrado();
    TFornecedor f;
    preencheBase(f, q);
    f.setdsFlag(texto(q.valor(QStringLiteral("dsFlag"))));
    f.setisPessoaFisica(texto(q.valor(QStringLiteral("Existir"))) == QLatin1String("F"));
    f.setCPF_CNPJ(texto(q.valor(QStringLiteral("CPF_CNPJ"))));
    f.setendereco(TDAOEndereco::GetEnderecoPrincipal(f.codigo()));
    // The part receives the CPF and CGC as each table holds them, while CPF_CNPJ above is the one
    // picked by Existir.
    TPessoaFisicaJuridica parte;
    parte.setdsCPF(texto(q.valor(QStringLiteral("dsCpf"))));
    parte.setCGC(texto(q.valor(QStringLiteral("CGC"))));
    parte.setnmRazao(texto(q.valor(QStringLiteral("nmRazao"))));
    parte.setdsInscricaoEstadual(texto(q.valor(QStringLiteral("dsInscricaoEstadual"))));
    f.setpessoaFisicaJuridica(parte);
    return f;
}

// The outer CASE picks the limit column by the customer's Existir. It yields null for an unknown
// customer, a form other than F or J, or a product without a supplier. The product code is bound
// twice because each branch has its own placeholder.
double TDAOFornecedor::GetLimiteDescontoFornecedor(int cdCliente, int cdProduto)
{
    // The limit of the product's supplier for the customer's legal form, in one statement.
    const QVariant limite = zv::db::escalar(
        conexao(),
        QStringLiteral("SELECT CASE (SELECT Existir FROM Pessoa WHERE cdPessoa = :cdCliente) "
                       "WHEN 'F' THEN (SELECT F.DescontoMaxPFisica FROM Produto PR "
                       "INNER JOIN Fornecedor F ON F.cdPessoa = PR.cdPessoa WHERE PR.cdProduto = :cdProduto1) "
                       "WHEN 'J' THEN (SELECT F.DescontoMaxPJuridica FROM Produto PR "
                       "INNER JOIN Fornecedor F ON F.cdPessoa = PR.cdPessoa WHERE PR.cdProduto = :cdProduto2) "
                       "END AS LimiteDescontoFor"),
        {{"cdCliente", cdCliente}, {"cdProduto1", cdProduto}, {"cdProduto2", cdProduto}});
    // A null converts to 0 here, so a limit of 15 is returned as 15, while null, 0 and -5 all give
    // 100.
    const double valor = limite.toDouble();
    if (limite.isNull() || valor <= 0)
        return 100;
    return valor;
}

TFornecedor TDAOFornecedor::inserirFornecedor(const TFornecedor& fornecedor)
{
    // Stays 0 when a check or the insert throws, and the read at the end then looks for code 0.
    qint64 codigo = 0;
    // Any failure rolls the whole insert back; the caller learns of it from the read below.
    zv::dominio::semFalha([&] {
        const QSqlDatabase db = conexao();
        zv::db::Transacao t(db);
        // Both optional parts are checked before they are dereferenced below. These messages stay
        // inside semFalha; the caller sees the error of the final read instead.
        if (!fornecedor.pessoaFisicaJuridica())
            throw zv::Erro(QStringLiteral("Fornecedor sem os dados de pessoa física ou jurídica."));
        if (!fornecedor.endereco())
            throw zv::Erro(QStringLiteral("Fornecedor sem endereço."));
        const TPessoaFisicaJuridica& parte = *fornecedor.pessoaFisicaJuridica();
        zv::dominio::NovoFornecedor novo;
        novo.nome = fornecedor.nome();
        novo.pessoaFisica = fornecedor.isPessoaFisica();
        // The document is taken from the part according to the legal form, not from the supplier's
        // own CPF_CNPJ, so callers must fill the part.
        novo.documento = fornecedor.isPessoaFisica() ? parte.dsCPF() : parte.CGC();
        novo.inscricaoEstadual = parte.dsInscricaoEstadual();
        novo.razaoSocial = parte.nmRazao();
        novo.endereco = *fornecedor.endereco();
        codigo = zv::dominio::insereFornecedor(db, novo);
        t.confirma();
    });
    // Returns the stored row rather than the argument, so the result carries the new code.
    return getFornecedorPorCodigo(static_cast<int>(codigo));
}
