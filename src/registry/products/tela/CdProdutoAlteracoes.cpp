// The change records of a product: the price-change record and the fiscal description history.
#include "products/tela/CdProduto.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/GravacaoProduto.h"
#include "products/tela/RegistroProduto.h"

#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

#include <QLineEdit>

TProdutoAlterado& TFrmCdProduto::produtoAlterado()
{
    if (!m_produtoAlterado)
        m_produtoAlterado = std::make_unique<TProdutoAlterado>(db());
    return *m_produtoAlterado;
}

void TFrmCdProduto::preencherProdutoAlterado()
{
    TProdutoAlterado& a = produtoAlterado();
    const int codigo = EdtCodProd->text().trimmed().toInt();
    a.setcdProduto(codigo);
    a.setcdPessoa(EstadoLogin().cdUsuario.toInt());

    // The stored prices; the save reads them again under its lock.
    zv::cadprodutos::precosAntigos(a, db(), codigo);

    const auto daTela = [](const QLineEdit* e) { return zv::Currency::paraQuatroCasas(zv::cadprodutos::numeroTela(e->text())); };
    a.setprecoCompraNovo(daTela(EdtValCompra));
    // With re-marking on, the typed prices wait in the pending fields until the re-marking.
    const bool remarcacao = configuracao().informarRemarcacao;
    a.setprecoVarejoNovo(daTela(remarcacao ? edtValorNovo : EdtValor));
    a.setprecoAtacadoNovo(daTela(remarcacao ? edtVlAtacadoNovo : EdtVlatacado));

    const QDateTime inicio(zv::db::Relogio::dataExecucao(), QTime(0, 0));
    a.setdataAlteracaoCompra(inicio);
    a.setdataAlteracaoVarejo(inicio);
    a.setdataAlteracaoAtacado(inicio);
}
