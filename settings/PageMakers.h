#pragma once
// The makers of the setting pages, one per page class, each defined beside
// its page. The page table (SettingPages.cpp) names them; a type id whose page
// is not built yet names none and shows the empty page.
// Each returns a new object; the page registry owns it once registered.

class CDlgSettingBase;

CDlgSettingBase* NewLayerPage();
CDlgSettingBase* NewBackgroundRoundPage();
CDlgSettingBase* NewBackgroundSemiCircularPage();
CDlgSettingBase* NewFanShapedPage();
CDlgSettingBase* NewCapPage();
CDlgSettingBase* NewNeedleRoundPage();
CDlgSettingBase* NewNeedleLineMarkerPage();
CDlgSettingBase* NewNeedleLineBarPage();
CDlgSettingBase* NewThermometerPage();
CDlgSettingBase* NewScalesRoundPage();
CDlgSettingBase* NewScalesLinePage();
CDlgSettingBase* NewScalesTextLinePage();
CDlgSettingBase* NewScalesTextRoundPage();
CDlgSettingBase* NewRangeLinePage();
CDlgSettingBase* NewRangeLineAdomPage();
CDlgSettingBase* NewRangeRoundPage();
CDlgSettingBase* NewRangeRoundAdomPage();
CDlgSettingBase* NewLabelPage();
CDlgSettingBase* NewIndicatorStatePage();
CDlgSettingBase* NewImageStatePage();
CDlgSettingBase* NewNumericalLedPage();
CDlgSettingBase* NewKnobPage();
CDlgSettingBase* NewImageKnobPage();
CDlgSettingBase* NewImageBtnPage();
CDlgSettingBase* NewImagePage();
CDlgSettingBase* NewPlotLayerPage();
CDlgSettingBase* NewXYPlotLayerPage();
CDlgSettingBase* NewPlotAxesPage();
CDlgSettingBase* NewPlotLegendPage();
CDlgSettingBase* NewPlotChannelPage();
