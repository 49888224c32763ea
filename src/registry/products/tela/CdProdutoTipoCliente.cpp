// The customer types a product is meant for and the branches that carry it.
//
// Customer types are links of their own (Produto_TipoCli), written as soon as they are chosen,
// independently of the product's save. Branches are only chosen here: the list stays on the
// screen (filiaisProduto) until the product's save writes it to iteFilialProduto.
#include "products/tela/CdProduto.h"
#include "products/tela/CargaProduto.h"
#include "products/tela/FilialPropria.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "frame/data/FuncoesArquivo.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

void TFrmCdProduto::ligaSinaisTipoCliente()
{
    connect(SpdBProdutoTipCli, &QPushButton::clicked, this, zv::guardado(this, [this] { SpdBProdutoTipCliClick(); }));
    connect(spdbtnSyncProdutoFilial, &QPushButton::clicked, this,
            zv::guardado(this, [this] { spdbtnSyncProdutoFilialClick(); }));
}

void TFrmCdProduto::MontarProdutosTipoCliente()
{
    QList<TDOMTipoCliente> tipos;
    for (int codigo : zv::cadprodutos::tiposClienteDoProduto(db(), EdtCodProd->text().trimmed().toInt()))
        tipos.append(TNEGTipoCliente::getTipoCliente(codigo));
    tiposClienteProduto = tipos;
}

void TFrmCdProduto::SpdBProdutoTipCliClick()
{
    // The links change the product at once: its change right comes before anything is chosen.
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) == QLatin1String("N"))
        return;
    tiposClienteProduto = TBuscaObjeto::GetTipoClienteSelecionados(tiposClienteProduto);
    SpdBProdutoTipCli->setFlat(false);

    try {
        bool numero = false;
        const int codigo = EdtCodProd->text().trimmed().toInt(&numero);
        std::optional<QList<int>> tipos;
        if (tiposClienteProduto) {
            tipos.emplace();
            for (const TDOMTipoCliente& tipo : *tiposClienteProduto)
                tipos->append(tipo.codigo());
        }
        // A product not saved yet (a new one shows a proposed code) has nothing to link.
        zv::cadprodutos::gravaTiposClienteDoProduto(db(), numero ? codigo : 0, tipos);
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdProduto.SpdBProdutoTipCliClick"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Erro ao incluir a lista de Produto por Tipo de Cliente!\r") + zv::mensagemDe(e));
        // Nothing was written: the kept list shows the stored links again.
        MontarProdutosTipoCliente();
    }
}

void TFrmCdProduto::spdbtnSyncProdutoFilialClick()
{
    // The kept branches, marked in the dialog; leaving it without confirming gives them back.
    std::optional<QList<TPessoa>> marcadas;
    if (filiaisProduto) {
        QList<TPessoa> lista;
        for (int codigo : *filiaisProduto) {
            TPessoa filial = TNEGPEssoa::getPessoa(codigo);
            filial.setcodigo(codigo); // a code no person has any more stays as it was kept
            lista.append(filial);
        }
        marcadas = lista;
    }
    const std::optional<QList<TPessoa>> escolhidas = TBuscaObjeto::GetFilialSelecionadas(QStringLiteral("C"), marcadas);
    spdbtnSyncProdutoFilial->setFlat(false);
    if (!escolhidas) {
        filiaisProduto.reset();
        return;
    }
    QList<int> codigos;
    bool lojaEscolhida = false;
    for (const TPessoa& filial : *escolhidas) {
        codigos << filial.codigo();
        lojaEscolhida = lojaEscolhida || zv::cadprodutos::ehFilialPropria(filial, EstadoLogin().dsCGC);
    }
    filiaisProduto = codigos;
    // The product is active in this store exactly when this store is among the chosen branches.
    CkbAtivosD->setChecked(lojaEscolhida);
}
