/*
 * Works out which commission switches apply to the running installation. The company flag from the
 * login state and the configured CNPJ, passed through caracteres, are looked up in the COMISSAO
 * lists one switch at a time, and the answers come back as a plain struct.
 */
#include "payables/comissao/ChavesComissao.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "platform/text/CpfCnpj.h"


namespace zv::pagar {

namespace {

bool listadaComissao(const char* chave, const QString& identidade)
{
    return InstalacaoListada(QStringLiteral("COMISSAO"), QString::fromLatin1(chave), identidade);
}

} // namespace

ChavesComissao ChavesComissao::daInstalacao()
{
    const QString flag = EstadoLogin().flagEmpresa;
    QString cnpj;
    try {
        cnpj = zv::documento::caracteres(TNEGLoja::getCongiguracaoCNPJ());
    } catch (...) {
        cnpj.clear(); // no configuration row yet: no CNPJ switch applies
    }
    ChavesComissao c;
    c.filtroFormaPagamento = listadaComissao("FiltroFormaPagamento", cnpj);
    c.layoutPorGrupo = listadaComissao("LayoutPorGrupo", flag);
    c.carteiraClientes = listadaComissao("CarteiraClientes", flag);
    c.vendasOficinaMantidas = listadaComissao("VendasOficina", flag);
    // Reads the field set just above, which starts as false: moved before it, an installation
    // listed by flag alone would lose this switch.
    c.vendasOficinaMantidasVendedor = c.vendasOficinaMantidas || listadaComissao("VendasOficinaVendedor", cnpj);
    c.comissaoItemOficina = listadaComissao("ComissaoItemOficina", flag);
    c.soPedidosImpressos = listadaComissao("PedidosImpressos", flag);
    c.extrato = listadaComissao("Extrato", cnpj);
    return c;
}

} // namespace zv::pagar
