#include "domain/produtos/ProdutoAlterado.h"

#include "platform/db/Consulta.h"

namespace {
QVariant momento(const QDateTime& m) { return m.isValid() ? QVariant(m) : QVariant(); }
} // namespace

bool TProdutoAlterado::existe() const
{
    return zv::db::escalar(m_conexao, QStringLiteral("SELECT 0 FROM AlteracaoPreco WHERE cdProduto = :PRODUTO"),
                           {{"PRODUTO", m_cdProduto}})
        .isValid();
}

void TProdutoAlterado::Salvar()
{
    const bool varejo = m_precoVarejoNovo != m_precoVarejoAntigo;
    const bool atacado = m_precoAtacadoNovo != m_precoAtacadoAntigo;
    const bool compra = m_precoCompraNovo != m_precoCompraAntigo;
    if (existe()) {
        if (varejo && atacado)
            alterarVarejoEAtacado();
        else if (varejo)
            alterarVarejo();
        else if (atacado)
            alterarAtacado();
        if (compra)
            alterarPrecoCompra();
        return;
    }
    if (varejo && atacado)
        inserirAtacadoEVarejo();
    else if (varejo)
        inserirVarejo();
    else if (atacado)
        inserirAtacado();
    if (compra) {
        // The retail or wholesale writer may have just made the row.
        if (existe())
            alterarPrecoCompra();
        else
            inserirPrecoCompra();
    }
}

void TProdutoAlterado::gravaVarejo()
{
    zv::db::executa(m_conexao,
                    QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, cdPessoaVarejo, vlPrecoVarejoAntigo, vlPrecoVarejoNovo, "
                                   "dtAlteracaoVarejo) VALUES (:PRODUTO, :PESSOA, :PRECOANTIGO, :PRECONOVO, :DATA) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET cdPessoaVarejo = EXCLUDED.cdPessoaVarejo, "
                                   "vlPrecoVarejoAntigo = EXCLUDED.vlPrecoVarejoAntigo, vlPrecoVarejoNovo = EXCLUDED.vlPrecoVarejoNovo, "
                                   "dtAlteracaoVarejo = EXCLUDED.dtAlteracaoVarejo"),
                    {{"PRODUTO", m_cdProduto},
                     {"PESSOA", m_cdPessoa},
                     {"PRECOANTIGO", m_precoVarejoAntigo.paraVariant()},
                     {"PRECONOVO", m_precoVarejoNovo.paraVariant()},
                     {"DATA", momento(m_dataAlteracaoVarejo)}});
}

void TProdutoAlterado::gravaAtacado()
{
    zv::db::executa(m_conexao,
                    QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, cdPessoaAtacado, vlPrecoAtacadoAntigo, vlPrecoAtacadoNovo, "
                                   "dtAlteracaoAtacado) VALUES (:PRODUTO, :PESSOA, :PRECOANTIGO, :PRECONOVO, :DATA) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET cdPessoaAtacado = EXCLUDED.cdPessoaAtacado, "
                                   "vlPrecoAtacadoAntigo = EXCLUDED.vlPrecoAtacadoAntigo, "
                                   "vlPrecoAtacadoNovo = EXCLUDED.vlPrecoAtacadoNovo, dtAlteracaoAtacado = EXCLUDED.dtAlteracaoAtacado"),
                    {{"PRODUTO", m_cdProduto},
                     {"PESSOA", m_cdPessoa},
                     {"PRECOANTIGO", m_precoAtacadoAntigo.paraVariant()},
                     {"PRECONOVO", m_precoAtacadoNovo.paraVariant()},
                     {"DATA", momento(m_dataAlteracaoAtacado)}});
}

void TProdutoAlterado::gravaVarejoEAtacado()
{
    zv::db::executa(m_conexao,
                    QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, cdPessoaAtacado, vlPrecoAtacadoAntigo, vlPrecoAtacadoNovo, "
                                   "dtAlteracaoAtacado, cdPessoaVarejo, vlPrecoVarejoAntigo, vlPrecoVarejoNovo, dtAlteracaoVarejo) "
                                   "VALUES (:PRODUTO, :PESSOA1, :PRECOATACADOANTIGO, :PRECOATACADONOVO, :DATAATACADO, :PESSOA2, "
                                   ":PRECOVAREJOANTIGO, :PRECOVAREJONOVO, :DATAVAREJO) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET cdPessoaAtacado = EXCLUDED.cdPessoaAtacado, "
                                   "vlPrecoAtacadoAntigo = EXCLUDED.vlPrecoAtacadoAntigo, "
                                   "vlPrecoAtacadoNovo = EXCLUDED.vlPrecoAtacadoNovo, dtAlteracaoAtacado = EXCLUDED.dtAlteracaoAtacado, "
                                   "cdPessoaVarejo = EXCLUDED.cdPessoaVarejo, vlPrecoVarejoAntigo = EXCLUDED.vlPrecoVarejoAntigo, "
                                   "vlPrecoVarejoNovo = EXCLUDED.vlPrecoVarejoNovo, dtAlteracaoVarejo = EXCLUDED.dtAlteracaoVarejo"),
                    {{"PRODUTO", m_cdProduto},
                     {"PESSOA1", m_cdPessoa},
                     {"PRECOATACADOANTIGO", m_precoAtacadoAntigo.paraVariant()},
                     {"PRECOATACADONOVO", m_precoAtacadoNovo.paraVariant()},
                     {"DATAATACADO", momento(m_dataAlteracaoAtacado)},
                     {"PESSOA2", m_cdPessoa},
                     {"PRECOVAREJOANTIGO", m_precoVarejoAntigo.paraVariant()},
                     {"PRECOVAREJONOVO", m_precoVarejoNovo.paraVariant()},
                     {"DATAVAREJO", momento(m_dataAlteracaoVarejo)}});
}

void TProdutoAlterado::gravaCompra()
{
    zv::db::executa(m_conexao,
                    QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, cdPessoaCompra, vlPrecoCompraAntigo, vlPrecoCompraNovo, "
                                   "dtAlteracaoCompra) VALUES (:PRODUTO, :PESSOA, :PRECOANTIGO, :PRECONOVO, :DATA) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET cdPessoaCompra = EXCLUDED.cdPessoaCompra, "
                                   "vlPrecoCompraAntigo = EXCLUDED.vlPrecoCompraAntigo, vlPrecoCompraNovo = EXCLUDED.vlPrecoCompraNovo, "
                                   "dtAlteracaoCompra = EXCLUDED.dtAlteracaoCompra"),
                    {{"PRODUTO", m_cdProduto},
                     {"PESSOA", m_cdPessoa},
                     {"PRECOANTIGO", m_precoCompraAntigo.paraVariant()},
                     {"PRECONOVO", m_precoCompraNovo.paraVariant()},
                     {"DATA", momento(m_dataAlteracaoCompra)}});
}

// The insert and change of a group write the same columns: one upsert serves both.
void TProdutoAlterado::inserirVarejo() { gravaVarejo(); }
void TProdutoAlterado::alterarVarejo() { gravaVarejo(); }
void TProdutoAlterado::inserirAtacado() { gravaAtacado(); }
void TProdutoAlterado::alterarAtacado() { gravaAtacado(); }
void TProdutoAlterado::inserirAtacadoEVarejo() { gravaVarejoEAtacado(); }
void TProdutoAlterado::alterarVarejoEAtacado() { gravaVarejoEAtacado(); }
void TProdutoAlterado::inserirPrecoCompra() { gravaCompra(); }
void TProdutoAlterado::alterarPrecoCompra() { gravaCompra(); }
