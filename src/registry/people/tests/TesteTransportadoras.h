#pragma once
#include "TesteClientes.h"
#include "people/transportadoras/CdTransportadora.h"
#include "people/transportadoras/ConsultaTransportadoras.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QRadioButton>

// The carrier registry on the customers' small store (states, municipalities), opened from its
// menu item as user 7.
class TesteTransportadoras : public TesteClientes {
protected:
    // A carrier with its Transportadora row and address; its natural or legal row is added apart.
    void transportadora(int cd, const QString& nome, const QString& existir, const QString& cidade, const QString& uf,
                        const QString& rntc = {}, const QString& ativo = QStringLiteral("S"))
    {
        pessoa(cd, nome, QStringLiteral("P"), existir, ativo);
        sql(QStringLiteral("INSERT INTO Transportadora (cdPessoa, dsRNTC) VALUES (:c, :r)"), {{"c", cd}, {"r", rntc}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) "
                           "VALUES (:c, :c, :rua, '10', 'Centro', :cidade, :uf, '01001000')"),
            {{"c", cd}, {"rua", QStringLiteral("Rua %1").arg(cd)}, {"cidade", cidade}, {"uf", uf}});
    }

    int conta(const QString& tabela, int cdPessoa)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c").arg(tabela), {{"c", cdPessoa}}).toInt();
    }

    TFrmCdTransportadora* abreTransportadoras(const QString& modos = QStringLiteral("VNAEI"))
    {
        m_transp = abre<TFrmCdTransportadora>("MiTransportadora", 110, modos);
        return m_transp;
    }
    // The list's codes, in order.
    QStringList lista() const { return codigosDe(m_transp->ADOQryConsulta); }
    void clicaTransp(const char* nome)
    {
        zv::teste::clica(botao(m_transp, nome));
        zv::teste::processa();
    }
    // A radio item chosen as by a click.
    static void escolhe(TGrupoOpcoes* grupo, int item)
    {
        grupo->findChild<QRadioButton*>(grupo->objectName() + QStringLiteral("Item%1").arg(item))->click();
        zv::teste::processa();
    }
    // A filter field chosen from the combo, then the text typed, as the user does.
    void filtro(zv::cadastros::CampoFiltroTransportadora campo, const QString& texto)
    {
        m_transp->CmbConsulta->setCurrentIndex(int(campo));
        Q_EMIT m_transp->CmbConsulta->activated(int(campo));
        m_transp->edtConsulta->clear();
        if (!texto.isEmpty())
            zv::teste::digita(m_transp->edtConsulta, texto);
        zv::teste::processa();
    }
    void mostraTransp(int cd)
    {
        ASSERT_TRUE(m_transp->LocalizaConsulta(QStringLiteral("Código"), cd));
        pagina(m_transp->PgCtrolMdCadastro, m_transp->TBSheetMdCadastroDados);
    }

    TFrmCdTransportadora* m_transp = nullptr;
};
